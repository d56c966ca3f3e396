#include "envio_relatorio.h"

#include "periodos_comparados.h"
#include "titulo_documento.h"

namespace report {

namespace {

// The headline of a period that is only compared: generated, read, dropped.
std::vector<HeadlineFigure> figurasDe(db::Database& base, const Filtros& filtros,
                                      const Periodo& periodo, const rpt::ProgressFn& progresso,
                                      const FabricaLayout& fabrica) {
    Run run(base, filtros, TextoData(periodo.inicial), TextoData(periodo.final), fabrica);
    HeadlineCollector coletor;
    if (!run.generate(progresso, std::ref(coletor))->complete)
        throw EnvioCancelado();
    return coletor.figures();
}

} // namespace

QString TextoData(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

RelatorioParaEmail
PreparaRelatorioEmail(db::Database& base, const Filtros& filtros, const Periodo& periodo,
                      const std::vector<FormatoExportacao>& formatos, const DestinoArquivo& destino,
                      const rpt::ProgressFn& progresso, const FabricaLayout& fabrica) {
    RelatorioParaEmail r;
    ConteudoEmail& c = r.conteudo;
    c.relatorio = TituloRelatorio();
    c.periodo = periodo;
    c.anterior = PeriodoAnterior(periodo);
    c.anoAnterior = MesmoPeriodoAnoAnterior(periodo);

    HeadlineCollector coletor;
    for (std::size_t i = 0; i < formatos.size(); ++i) {
        // Each file is a generation of its own run; the figures come from the
        // first, the one whose pages or sheets go out first.
        Run run(base, filtros, TextoData(periodo.inicial), TextoData(periodo.final), fabrica);
        // The companies as the report's header names them; "<Todas>" is a
        // caption of the page, not words for a subject line.
        c.empresa = run.contexto().listas.EmpresasCabecalho;
        if (c.empresa == QLatin1String("<Todas>"))
            c.empresa = QStringLiteral("Todas as empresas");
        if (run.escolhido().somenteDevolucoes) {
            c.semVendas = true;
            return r;
        }
        const QString arquivo = destino(run.contexto(), formatos[i]);
        const rpt::BandFn observador = i == 0 ? rpt::BandFn(std::ref(coletor)) : rpt::BandFn();
        if (!Exporta(run, formatos[i], arquivo, progresso, {}, observador))
            throw EnvioCancelado();
        r.arquivos << arquivo;
    }
    const std::vector<HeadlineFigure> atual = coletor.figures();
    c.linhas = CompareHeadlines(atual, figurasDe(base, filtros, c.anterior, progresso, fabrica),
                                figurasDe(base, filtros, c.anoAnterior, progresso, fabrica));
    return r;
}

} // namespace report
