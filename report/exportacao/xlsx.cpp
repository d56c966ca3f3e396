// The workbook: one sheet per section, its caption row alone frozen, filtered
// and repeated on each printed page; real numbers at the decimals the page
// prints, in the report's formats; the rows' outline levels so days and breaks
// fold; a sheet of charts; the header block on a sheet of its own.
#include "formato_numero.h"
#include "planilhas.h"
#include "report/file_beside.h"
#include "xlsx_chart.h"
#include "xlsx_formats.h"
#include "xlsx_properties.h"

#include <QFile>
#include <cerrno>
#include <xlsxwriter.h>

namespace report {

namespace {

void escreveTexto(lxw_worksheet* ws, int linha, int coluna, const QString& texto,
                  lxw_format* f = nullptr) {
    worksheet_write_string(ws, lxw_row_t(linha), lxw_col_t(coluna), texto.toUtf8().constData(), f);
}

// Characters of a text as a column width, within what a screen shows.
double largura(qsizetype caracteres) {
    return std::min(60.0, std::max(6.0, double(caracteres) + 2));
}

// '&' starts a code in a page header or footer: a text's own is doubled, the
// codes' are not. A size code runs on over digits ("&8" then "01/12" reads as
// size 801), so the text follows it after a space.
QString textoDeCabecalho(QString t) {
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A4 landscape, one page wide, the caption row on every page, page numbers
// at the foot and the report, the sheet and the period at the head.
void configuraImpressao(lxw_worksheet* ws, const PropriedadesArquivo& propriedades,
                        const QString& planilha) {
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9); // A4
    worksheet_fit_to_pages(ws, 1, 0);
    worksheet_repeat_rows(ws, 0, 0);
    worksheet_set_margins(ws, 0.4, 0.4, 0.6, 0.6);
    const QByteArray cabecalho =
        QStringLiteral("&L&8 %1 - %2&R&8 %3")
            .arg(textoDeCabecalho(propriedades.titulo), textoDeCabecalho(planilha),
                 textoDeCabecalho(propriedades.assunto))
            .toUtf8();
    worksheet_set_header(ws, cabecalho.constData());
    worksheet_set_footer(ws, "&R&8 Página &P de &N");
}

// Negative profit, margin and percentages in red: the columns whose caption
// names one of them.
bool destacaNegativos(const ColunaExportada& c) {
    return c.percentual || c.titulo.contains(QLatin1String("Lucro")) ||
           c.titulo.contains(QLatin1String("Margem")) || c.titulo.contains(QLatin1Char('%'));
}

// Lines a caption wraps to in a column as wide as its longest word (and the
// two characters' margin every column has): its column is at least that wide.
int linhasDaLegenda(const QString& legenda) {
    const QStringList palavras = legenda.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype largura = 0;
    for (const QString& p : palavras)
        largura = std::max(largura, p.size());
    largura = std::max<qsizetype>(largura + 2, 6);
    int linhas = 0;
    qsizetype ocupado = 0;
    for (const QString& p : palavras) {
        if (linhas == 0 || ocupado + 1 + p.size() > largura) {
            ++linhas;
            ocupado = p.size();
        } else {
            ocupado += 1 + p.size();
        }
    }
    return std::max(linhas, 1);
}

double alturaDasLegendas(const std::vector<ColunaExportada>& colunas) {
    int linhas = 1;
    for (const ColunaExportada& c : colunas)
        linhas = std::max(linhas, linhasDaLegenda(c.titulo));
    return 15.0 * linhas + 2; // points: a line of the 11 pt default font, and the border
}

void escrevePlanilha(lxw_workbook* w, Formatos& formatos, const PlanilhaExportada& p,
                     const PropriedadesArquivo& propriedades) {
    lxw_worksheet* ws = workbook_add_worksheet(w, p.nome.toUtf8().constData());
    configuraImpressao(ws, propriedades, p.nome);

    // Column 0 holds the captions of headings and totals, the grid follows.
    std::vector<qsizetype> larguras(p.colunas.size() + 1, 0);
    const QString primeira = QString::fromUtf8(kLegendaRotulos);
    escreveTexto(ws, 0, 0, primeira, formatos.legenda());
    larguras[0] = primeira.size();
    for (std::size_t c = 0; c < p.colunas.size(); ++c) {
        escreveTexto(ws, 0, int(c) + 1, p.colunas[c].titulo, formatos.legenda());
        for (const QString& parte : p.colunas[c].titulo.split(QLatin1Char(' ')))
            larguras[c + 1] = std::max(larguras[c + 1], parte.size());
    }
    // The caption row is as tall as its longest caption wraps.
    worksheet_set_row(ws, 0, alturaDasLegendas(p.colunas), nullptr);
    worksheet_freeze_panes(ws, 1, 0);

    // Totals sit below the rows they fold.
    worksheet_outline_settings(ws, LXW_TRUE, LXW_TRUE, LXW_TRUE, LXW_FALSE);
    int linha = 1;
    for (const LinhaExportada& l : p.linhas) {
        const bool negrito = l.titulo || !l.rotulo.isEmpty();
        if (l.nivel > 0) {
            lxw_row_col_options opcoes{LXW_FALSE, uint8_t(std::min(l.nivel, 7)), LXW_FALSE};
            worksheet_set_row_opt(ws, lxw_row_t(linha), LXW_DEF_ROW_HEIGHT, nullptr, &opcoes);
        }
        if (!l.rotulo.isEmpty()) {
            escreveTexto(ws, linha, 0, l.rotulo, formatos.negrito());
            if (!l.titulo)
                larguras[0] = std::max(larguras[0], l.rotulo.size());
        }
        for (std::size_t c = 0; c < l.celulas.size(); ++c) {
            const auto& celula = l.celulas[c];
            if (!celula)
                continue;
            const int coluna = int(c) + 1;
            if (celula->numero) {
                worksheet_write_number(ws, lxw_row_t(linha), lxw_col_t(coluna),
                                       formatos.valor(*celula), formatos.numero(*celula, negrito));
            } else if (!celula->texto.isEmpty()) {
                escreveTexto(ws, linha, coluna, celula->texto);
            }
            larguras[c + 1] = std::max(larguras[c + 1], celula->texto.size());
        }
        ++linha;
    }
    const int ultima = std::max(linha - 1, 1);
    worksheet_autofilter(ws, 0, 0, lxw_row_t(ultima), lxw_col_t(p.colunas.size()));
    for (std::size_t c = 0; c < p.colunas.size(); ++c) {
        if (!destacaNegativos(p.colunas[c]))
            continue;
        lxw_conditional_format negativo{};
        negativo.type = LXW_CONDITIONAL_TYPE_CELL;
        negativo.criteria = LXW_CONDITIONAL_CRITERIA_LESS_THAN;
        negativo.value = 0;
        negativo.format = formatos.vermelho();
        worksheet_conditional_format_range(ws, 1, lxw_col_t(c + 1), lxw_row_t(ultima),
                                           lxw_col_t(c + 1), &negativo);
    }
    for (std::size_t c = 0; c < larguras.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), largura(larguras[c]), nullptr);
}

// The title and every filter with its value, as the page header prints them.
void escreveFiltros(lxw_workbook* w, Formatos& formatos, const TabelaExportada& tabela,
                    const PropriedadesArquivo& propriedades) {
    lxw_worksheet* ws = workbook_add_worksheet(w, "Filtros");
    configuraImpressao(ws, propriedades, QStringLiteral("Filtros"));
    escreveTexto(ws, 0, 0, tabela.titulo, formatos.titulo());
    qsizetype rotulos = 0, valores = 0;
    int linha = 2;
    for (const auto& [rotulo, valor] : tabela.cabecalho) {
        escreveTexto(ws, linha, 0, rotulo, formatos.negrito());
        escreveTexto(ws, linha++, 1, valor);
        rotulos = std::max(rotulos, rotulo.size());
        valores = std::max(valores, valor.size());
    }
    worksheet_set_column(ws, 0, 0, largura(rotulos), nullptr);
    worksheet_set_column(ws, 1, 1, largura(valores), nullptr);
}

} // namespace

void EscreveXlsx(const TabelaExportada& tabela, const PropriedadesArquivo& propriedades,
                 const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    // Each row goes to the file as the next begins: a year of lines needs no
    // more memory than a row, and the writing is about twice as fast.
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    lxw_workbook* w = workbook_new_opt(nome.constData(), &opcoes);
    if (!w)
        throw rpt::FileWriteError(QStringLiteral("a planilha não pôde ser criada"));
    QByteArray titulo = propriedades.titulo.toUtf8();
    QByteArray empresa = propriedades.empresa.toUtf8();
    QByteArray assunto = propriedades.assunto.toUtf8();
    QByteArray autor = propriedades.autor.toUtf8();
    lxw_doc_properties doc{};
    doc.title = titulo.data();
    doc.company = empresa.data();
    doc.subject = assunto.data();
    doc.author = autor.data();
    workbook_set_properties(w, &doc);
    workbook_set_custom_property_string(w, "Período", assunto.constData());
    if (!propriedades.origem.isEmpty())
        workbook_set_custom_property_string(w, "Servidor",
                                            propriedades.origem.toUtf8().constData());
    {
        Formatos formatos(w);
        for (const PlanilhaExportada& p : tabela.planilhas)
            escrevePlanilha(w, formatos, p, propriedades);
        // One chart sheet: the first section that plots anything.
        for (const PlanilhaExportada& p : tabela.planilhas)
            if (p.grafico && !p.grafico->pontos.empty()) {
                EscreveGrafico(w, formatos, p);
                break;
            }
        escreveFiltros(w, formatos, tabela, propriedades);
    }
    errno = 0;
    const lxw_error erro = workbook_close(w);
    // A failed write of the archive (a full disk) reads best in the system's words.
    if (erro == LXW_ERROR_ZIP_FILE_OPERATION && errno != 0)
        throw rpt::FileWriteError(rpt::systemError(errno));
    if (erro != LXW_NO_ERROR)
        throw rpt::FileWriteError(QString::fromUtf8(lxw_strerror(erro)));
    MarcaAplicativo(caminho, QStringLiteral("Demonstrativo"));
}

} // namespace report
