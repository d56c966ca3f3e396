/*
 * Writes the workbook's chart sheet for one data sheet. It holds a small table with one row per
 * chart point, then a column chart of the plotted values. When the sheet has a percentage column,
 * a second chart of the percentages sits beneath the first. The table's figures are formulas
 * pointing back at the data sheet's cells, each stored with its computed value. The charts read
 * their categories and values from this table, so they depend on its fixed column layout.
 */
#include "xlsx_chart.h"

#include "formato_numero.h"

#include <QDate>
#include <algorithm>

namespace report {

namespace {

// The charts' ranges name their data through this sheet name, so it must match the sheet that
// EscreveGrafico adds.
const char* const kPlanilha = "Gráfico";

// "'Vendas'!$P$12": a data sheet's row is its index in the table plus the
// caption row; its column, the table's plus the captions' column.
QByteArray referencia(const QString& planilha, std::size_t linha, int coluna) {
    char celula[32];
    // Example: linha 10 and coluna 14 give row 11 and column 15, written $P$12. Quotes in the
    // sheet name are doubled, so a'b becomes 'a''b'.
    lxw_rowcol_to_cell_abs(celula, lxw_row_t(linha + 1), lxw_col_t(coluna + 1), 1, 1);
    QString nome = planilha;
    return (QLatin1Char('\'') + nome.replace(QLatin1Char('\''), QStringLiteral("''")) +
            QStringLiteral("'!") + QString::fromLatin1(celula))
        .toUtf8();
}

// The table's columns: the point's full name, its value, its percentage, and
// the short label the charts name it by (a long product name would squeeze
// the plot).
constexpr lxw_col_t kColunaNome = 0, kColunaValor = 1, kColunaPercentual = 2, kColunaRotulo = 3;
constexpr qsizetype kRotuloCurto = 24;

QString rotuloCurto(const QString& nome) {
    // A name longer than 24 characters keeps its first 23 plus an ellipsis, which makes the result
    // exactly 24 long.
    return nome.size() <= kRotuloCurto ? nome : nome.left(kRotuloCurto - 1) + QChar(0x2026);
}

// Columns, or for points in time (days) a line of straight segments with a
// marker on each point: a smoothed curve overshoots the real values, and a
// line between unrelated products or clients means nothing.
lxw_chart* grafico(lxw_workbook* w, bool linha, const QString& titulo, lxw_row_t ultima,
                   lxw_col_t coluna, const char* formatoEixo) {
    lxw_chart* c = workbook_add_chart(w, linha ? LXW_CHART_LINE : LXW_CHART_COLUMN);
    lxw_chart_series* s = chart_add_series(c, nullptr, nullptr);
    // A single series: its categories are the short labels and its values one column, both taken
    // from row 1 to ultima. The series is named by that column's caption in row 0, so the legend
    // is turned off.
    chart_series_set_categories(s, kPlanilha, 1, kColunaRotulo, ultima, kColunaRotulo);
    chart_series_set_values(s, kPlanilha, 1, coluna, ultima, coluna);
    chart_series_set_name_range(s, kPlanilha, 0, coluna);
    if (linha) {
        chart_series_set_smooth(s, LXW_FALSE);
        chart_series_set_marker_type(s, LXW_CHART_MARKER_CIRCLE);
    }
    const QByteArray t = titulo.toUtf8();
    chart_title_set_name(c, t.constData());
    chart_legend_set_position(c, LXW_CHART_LEGEND_NONE);
    chart_axis_set_num_format(c->y_axis, formatoEixo);
    return c;
}

} // namespace

void EscreveGrafico(lxw_workbook* w, Formatos& formatos, const PlanilhaExportada& planilha) {
    const GraficoPlanilha& g = *planilha.grafico;
    std::vector<const PontoGrafico*> pontos;
    for (const PontoGrafico& p : g.pontos)
        pontos.push_back(&p);
    const auto valor = [&](const PontoGrafico* p) {
        // marcaPonto recorded a point only where this cell held a number.
        return *planilha.linhas[p->linha].celulas[g.colunaValor]->numero;
    };
    // With maiores set, points go largest value first, equal values keeping report order, and at
    // most maiores of them remain. Without it, points keep report order.
    if (g.maiores > 0) {
        std::stable_sort(
            pontos.begin(), pontos.end(),
            [&](const PontoGrafico* a, const PontoGrafico* b) { return valor(b) < valor(a); });
        if (pontos.size() > std::size_t(g.maiores))
            pontos.resize(std::size_t(g.maiores));
    }

    lxw_worksheet* ws = workbook_add_worksheet(w, kPlanilha);
    lxw_format* legenda = formatos.legenda();
    const ColunaExportada& colunaValor = planilha.colunas[std::size_t(g.colunaValor)];
    const bool comPercentual = g.colunaPercentual >= 0;
    worksheet_write_string(ws, 0, kColunaNome, g.legendaPontos.toUtf8().constData(), legenda);
    worksheet_write_string(ws, 0, kColunaValor, colunaValor.titulo.toUtf8().constData(), legenda);
    if (comPercentual)
        worksheet_write_string(
            ws, 0, kColunaPercentual,
            planilha.colunas[std::size_t(g.colunaPercentual)].titulo.toUtf8().constData(), legenda);
    worksheet_write_string(ws, 0, kColunaRotulo, "Rótulo no gráfico", legenda);
    worksheet_freeze_panes(ws, 1, 0);

    // A cell that is missing or holds no number leaves the table cell blank. Otherwise the stored
    // value lets the figure show before any recalculation.
    const auto escreve = [&](lxw_row_t linha, int coluna, const PontoGrafico& p) {
        const auto& celula = planilha.linhas[p.linha].celulas[std::size_t(coluna)];
        if (!celula || !celula->numero)
            return;
        const QByteArray formula = '=' + referencia(planilha.nome, p.linha, coluna);
        worksheet_write_formula_num(
            ws, linha, coluna == g.colunaValor ? kColunaValor : kColunaPercentual,
            formula.constData(), formatos.numero(*celula, false),
            ValorDaCelula(*celula->numero, celula->formato, celula->percentual));
    };
    lxw_format* formatoData = formatos.data();
    lxw_row_t linha = 1;
    for (const PontoGrafico* p : pontos) {
        // A label that does not parse as dd/MM/yyyy falls back to text, shortened in the label
        // column.
        const QDate dia =
            g.datas ? QDate::fromString(p->rotulo, QStringLiteral("dd/MM/yyyy")) : QDate();
        if (dia.isValid()) {
            lxw_datetime d{dia.year(), dia.month(), dia.day(), 0, 0, 0};
            worksheet_write_datetime(ws, linha, kColunaNome, &d, formatoData);
            worksheet_write_datetime(ws, linha, kColunaRotulo, &d, formatoData);
        } else {
            worksheet_write_string(ws, linha, kColunaNome, p->rotulo.toUtf8().constData(), nullptr);
            worksheet_write_string(ws, linha, kColunaRotulo,
                                   rotuloCurto(p->rotulo).toUtf8().constData(), nullptr);
        }
        escreve(linha, g.colunaValor, *p);
        if (comPercentual)
            escreve(linha, g.colunaPercentual, *p);
        ++linha;
    }
    const lxw_row_t ultima = linha - 1;
    worksheet_set_column(ws, kColunaNome, kColunaNome, 40, nullptr);
    worksheet_set_column(ws, kColunaValor, kColunaRotulo, 16, nullptr);

    lxw_chart_options tamanho{};
    tamanho.x_scale = 2.2;
    tamanho.y_scale = 1.3;
    // The value chart sits at F2 and is always columns. The percentage chart goes at F23 below it
    // and becomes a line when the labels are dates.
    worksheet_insert_chart_opt(ws, 1, 5, grafico(w, false, g.titulo, ultima, kColunaValor, "#,##0"),
                               &tamanho);
    if (comPercentual) {
        const QString titulo = planilha.colunas[std::size_t(g.colunaPercentual)].titulo;
        worksheet_insert_chart_opt(
            ws, 22, 5, grafico(w, g.datas, titulo, ultima, kColunaPercentual, "0.00 %"), &tamanho);
    }
    // Landscape A4, one page wide, like the data sheets.
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9);
    worksheet_fit_to_pages(ws, 1, 0);
}

} // namespace report
