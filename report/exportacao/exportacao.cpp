/*
 * Maps a file's extension to an export format, suggests a file name and exports a run. Exporta
 * generates the chosen report once. For PDF it keeps the generated pages and writes them. For XLSX
 * and CSV it feeds every printed band to a ColetorTabela built from the layout's export sections,
 * then writes the collected table through rpt::writeWhole. An optional observer is chained after
 * the export's own band handler, so both see the same generation.
 */
#include "exportacao.h"

#include "planilhas.h"
#include "report/generator.h"
#include "report/pdf_file.h"
#include "report/report.h"
#include "tabela_exportada.h"
#include "titulo_documento.h"

namespace report {

std::optional<FormatoExportacao> FormatoDoArquivo(const QString& caminho) {
    const QString c = caminho.toLower();
    if (c.endsWith(QLatin1String(".pdf")))
        return FormatoExportacao::Pdf;
    if (c.endsWith(QLatin1String(".xlsx")))
        return FormatoExportacao::Xlsx;
    if (c.endsWith(QLatin1String(".csv")))
        return FormatoExportacao::Csv;
    return std::nullopt;
}

QString NomeSugerido(const ContextoExecucao& contexto, FormatoExportacao formato,
                     const QDate& hoje) {
    // Indexed by the enum's value, so this order must follow FormatoExportacao: Pdf, Xlsx, Csv.
    static const char* const extensoes[] = {".pdf", ".xlsx", ".csv"};
    // No '/' in a file name: the dates take '-'.
    return QStringLiteral("%1 %2 (gerado em %3)%4")
        .arg(TituloRelatorio(), TextoPeriodo(contexto.periodo, QStringLiteral("dd-MM-yyyy")),
             hoje.toString(QStringLiteral("dd-MM-yyyy")),
             QString::fromLatin1(extensoes[int(formato)]));
}

bool Exporta(Run& run, FormatoExportacao formato, const QString& destino,
             const rpt::ProgressFn& progress, const FormaCsv& csv, const rpt::BandFn& observador) {
    const ContextoExecucao& contexto = run.contexto();
    const RelatorioEscolhido& escolhido = run.escolhido();
    // Without an observer, the export's handler is passed as it is. With one, each band goes first
    // to the export's handler, if any, and then to the observer.
    const auto gera = [&](const rpt::BandFn& bandas) {
        if (!observador)
            return run.generate(progress, bandas);
        return run.generate(progress, [&](const rpt::Report& r, const rpt::Band& b,
                                          const std::vector<rpt::PrintedValue>& v) {
            if (bandas)
                bandas(r, b, v);
            observador(r, b, v);
        });
    };
    const QString titulo = TituloRelatorio();
    const QString dataPeriodo = TextoPeriodo(contexto.periodo, QStringLiteral("dd/MM/yyyy"));
    if (formato == FormatoExportacao::Pdf) {
        std::unique_ptr<rpt::Document> paginas = gera({});
        // A cancelled generation returns before any file is touched.
        if (!paginas->complete)
            return false;
        // title and subject come with the pages
        paginas->keywords = contexto.origem.descricao();
        return rpt::writePdf(*paginas, destino, {}, progress);
    }
    const std::vector<SecaoExportacao> secoes =
        run.layout().secoesExportacao(escolhido.somenteDevolucoes);
    // a section naming a band the report lacks would leave its sheet empty
    if (const QStringList ausentes = MissingSections(*escolhido.relatorio, secoes);
        !ausentes.isEmpty())
        throw rpt::NameNotFound(escolhido.relatorio->name(), ausentes.join(QStringLiteral(", ")));
    ColetorTabela coletor(secoes);
    if (!gera([&](const rpt::Report& r, const rpt::Band& b,
                  const std::vector<rpt::PrintedValue>& v) {
             coletor(r, b, v);
         })->complete)
        return false;
    TabelaExportada tabela = std::move(coletor).tabela();
    // The collected title wins; the report's title fills in only when no band supplied one.
    if (tabela.titulo.isEmpty())
        tabela.titulo = titulo;
    // The author is the user the page footer names.
    QString usuario;
    // The last header entry labelled "Usuário" wins; none leaves the author empty.
    for (const auto& [rotulo, valor] : tabela.cabecalho)
        if (rotulo == QStringLiteral("Usuário"))
            usuario = valor;
    // The writer gets the file name that writeWhole passes and picks XLSX or CSV by the format; a
    // PDF never reaches this point.
    rpt::writeWhole(destino, [&](const QString& arquivo) {
        if (formato == FormatoExportacao::Xlsx)
            EscreveXlsx(tabela,
                        {titulo, contexto.listas.EmpresasCabecalho, dataPeriodo, usuario,
                         contexto.origem.descricao()},
                        arquivo);
        else
            EscreveCsv(tabela, arquivo, csv);
    });
    return true;
}

} // namespace report
