// The summary band of PPR_ResultadoVenda: the period's sales, its returns and
// bonus shipments (one line per unit of Q_Total), the net of the period, and
// the product summary ppSubResumoProduto.
#include "cabecalho_analitico.h"
#include "grade_analitica.h"
#include "layout_analitico.h"
#include "linhas_analitico.h"
#include "resumo_periodo.h"

namespace report {

namespace {

using rpt::arial;
using rpt::GridAggregate;
using rpt::GridCell;
using Calc = rpt::Variable::Calc;

// Height of one caption line. The legends header holds three of them plus 0.8.
constexpr double kLinhaTitulo = 2.5;

// With lado 0 each cell reads the returns (_D) column, and with any other value the net (_L)
// column. Entries with a null column are skipped. A cell's format is set only when the table gives
// one, so otherwise the grid column's format stays.
std::vector<GridCell> celulas(const std::vector<ColunaPeriodo>& colunas, int lado) {
    std::vector<GridCell> out;
    for (const ColunaPeriodo& c : colunas) {
        const char* campo = lado == 0 ? c.devolucao : c.liquido;
        if (!campo)
            continue;
        GridCell cell{QString::fromLatin1(c.coluna), QString::fromLatin1(campo)};
        if (c.formato)
            cell.format = QString::fromLatin1(c.formato);
        out.push_back(cell);
    }
    return out;
}

} // namespace

// Stacks four parts at fixed offsets 0.8, 4.8, 8.9 and 13. The net line and its variables shift
// with the returns subreport, so they stay below its lines whatever their number.
void LayoutAnalitico::montaResumoPeriodo(rpt::Band& sumario) {
    const rpt::ColumnGrid& g = GradeVendaAnalitica();
    sumario.add<rpt::Line>(QStringLiteral("ppLineTotalPeriodo"), QRectF(0, 0.3, 284.3, 0.3));

    // 1. The period's sales, from the last row of Q_Relatorio.
    RotuloTotal(sumario, QStringLiteral("ppLabelTotalVendasPeriodo"), 0.8,
                QStringLiteral("Total Vendas Período:"), 8);
    // Each cell reads its Q_Relatorio column from the row the pipeline stands on when the band
    // prints. LUCRO_TOTAL is absent here and is added as a sum below.
    g.addRow(sumario, 0.8, kLinha - 0.4, nullptr, arial(6), QString(),
             {{"QUANTIDADE", "QUANTIDADE_GERAL"},
              {"PESO", "PESO_GERAL"},
              {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL"},
              {"VENDA_BRUTA", "VENDA_BRUTA_GERAL"},
              {"FRETE", "FRETE_GERAL"},
              {"COMISSAO", "COMISSAO_GERAL"},
              {"ICMS", "ICMS_GERAL"},
              {"PIS_COFINS", "PIS_COFINS_GERAL"},
              {"STIPI", "STIPI_GERAL"},
              {"DESCONTO", "DESCONTO_GERAL"},
              {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS_GERAL"},
              {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL"},
              {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_GERAL"},
              {"CUSTO", "CUSTO_GERAL"},
              {"LUCRO_UNITARIO", "LUCRO_UNITARIO_GERAL"},
              {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_GERAL"}});
    // The profit total of the period is summed over the rows rather than read from one row.
    g.addAggregates(sumario, 0.8, kLinha - 0.4, arial(6), QStringLiteral("periodo."), nullptr,
                    {{"LUCRO_TOTAL", "LUCRO_TOTAL", Calc::Sum}});

    // 2. Returns and bonus shipments of the period: one line per unit row of
    // Q_Total; with no row, the caption alone.
    auto& devolucoes = sumario.add<rpt::SubReport>(QStringLiteral("ppSubTotalDevolucoes"),
                                                   QRectF(0, 4.8, 284.3, 4));
    rpt::Report& sub = devolucoes.report();
    // printWhenEmpty makes the subreport print even when Q_Total has no rows, so its summary band
    // can carry the caption.
    sub.pipeline = &ppBDETotal;
    sub.printWhenEmpty = true;
    rpt::Band& linha = sub.detail(kLinha, QStringLiteral("ppDetailBandTotalDevolucao"));
    linha.beforePrint = [this](rpt::Band& b) { ppDetailBandTotalDevolucaoBeforePrint(b); };
    RotuloTotal(linha, QStringLiteral("ppLabelTotalDevPeriodo"), 0.2,
                QStringLiteral("Total Dev./Bonificações Período:"), 7);
    // Lado 0: each unit line prints Q_Total's returns (_D) columns.
    g.addRow(linha, 0.2, kLinha - 0.4, nullptr, arial(6), QString(), celulas(ColunasPeriodo(), 0));
    rpt::Band& vazio = sub.summary(kLinha, QStringLiteral("ppSummaryBandSemDevolucao"));
    RotuloTotal(vazio, QStringLiteral("ppLabelTotalDevPeriodoVazio"), 0.2,
                QStringLiteral("Total Dev./Bonificações Período:"), 7);

    // 3. The net of the period, placed after however many lines came above.
    auto& liquido = RotuloTotal(sumario, QStringLiteral("ppLabelTotalLiquidoPeriodo"), 8.9,
                                QStringLiteral("Total Líquido Período:"), 7);
    // Without this the net line would keep offset 8.9 and overlap the unit lines when there are
    // more than fit above it.
    liquido.shiftRelativeTo = &devolucoes;
    // Each variable is named "v" plus the net column, e.g. vQUANTIDADE_GERAL_L. It takes the
    // table's format only when the table gives one.
    for (const ColunaPeriodo& c : ColunasPeriodo())
        g.addVariable(
             sumario, QString::fromLatin1(c.coluna),
             QStringLiteral("v") + QString::fromLatin1(c.liquido), 8.9, kLinha - 0.4, arial(6),
             c.formato ? std::optional<QString>(QString::fromLatin1(c.formato)) : std::nullopt)
            .shiftRelativeTo = &devolucoes;

    // 4. The product summary.
    auto& resumo =
        sumario.add<rpt::SubReport>(QStringLiteral("ppSubResumoProduto"), QRectF(0, 13, 284.3, 4));
    montaSubResumoProduto(resumo.report());
}

void LayoutAnalitico::montaSubResumoProduto(rpt::Report& sub) {
    // The product summary walks ppBDEPipeline7, one detail line per row.
    sub.pipeline = &ppBDEPipeline7;
    const rpt::ColumnGrid& g = GradeVendaAnalitica();
    // The title is 6.6 high: the bar placed at 2 with height 4.2, plus 0.4.
    rpt::Band& titulo = sub.title(2 + 4.2 + 0.4, QStringLiteral("ppTitleBand2"));
    BarraSombreada(titulo, QStringLiteral("ppLabelResumoProduto"), 2, 4.2,
                   QStringLiteral("Resumo por Produto"), 8);
    // The summary runs over many pages: its captions head each of them, as the
    // header of a group that never breaks.
    rpt::Group& legendas = sub.addGroup(QStringLiteral("ppGroupLegendasResumo"), QString(),
                                        QStringLiteral("ppGroupHeaderLegendasResumo"),
                                        QStringLiteral("ppGroupFooterLegendasResumo"));
    // The group has no break field and no outline entry. reprintHeaderOnNewPage alone repeats its
    // header on every page.
    legendas.outline = false;
    legendas.reprintHeaderOnNewPage = true;
    // 3 × 2.5 + 0.8 = 8.3, three caption lines and a margin.
    legendas.header().height = 3 * kLinhaTitulo + 0.8;
    g.addCaptions(legendas.header(), 0, 3, kLinhaTitulo, arial(6, true),
                  QStringLiteral("capResumo."));

    rpt::Band& detalhe = sub.detail(kLinha, QStringLiteral("ppDetailBand3"));
    // One cell for every grid column, each bound to the column's own field name in ppBDEPipeline7.
    std::vector<GridCell> cs;
    for (const rpt::GridColumn& c : g.columns())
        cs.push_back({c.field});
    auto campos =
        g.addRow(detalhe, 0.2, kLinha - 0.4, nullptr, arial(6), QStringLiteral("resumo."), cs);
    // Indices 0 and 1 are the first two grid columns. Reordering the grid changes which columns
    // get the smaller font, left alignment and word wrap.
    campos[0]->font = arial(5);
    campos[1]->font = arial(5);
    campos[1]->align = rpt::Align::Left;
    campos[1]->wordWrap = true;
    // QUANTIDADE prints as a whole number and PRAZO_MEDIO with the price format. All other columns
    // keep the grid's format.
    for (rpt::DBText* c : campos) {
        if (c->field == QLatin1String("QUANTIDADE"))
            c->format = rpt::DisplayFormat(QStringLiteral("#,##0"));
        if (c->field == QLatin1String("PRAZO_MEDIO"))
            c->format = rpt::DisplayFormat(QString::fromLatin1(kFmtPreco));
    }

    rpt::Band& sumario = sub.summary(kLinha + 0.6, QStringLiteral("ppSummaryBand3"));
    RotuloTotal(sumario, QStringLiteral("ppLabelTotalProdutos"), 0.3,
                QStringLiteral("Total Produtos"), 7);
    const QString v3 = QStringLiteral("#,##0.000");
    // Sums except VENDA_LIQUIDA1, which averages VENDA_LIQUIDA_GERAL over the rows.
    // TOTAL_VENDA_LIQUIDA sums VENDA_LIQUIDA. LUCRO_TOTAL has no format and so takes the grid
    // column's.
    g.addAggregates(sumario, 0.3, kLinha - 0.4, arial(6, true), QStringLiteral("resumoTotal."),
                    nullptr,
                    {{"QUANTIDADE", "QUANTIDADE", Calc::Sum, QStringLiteral("#,##0")},
                     {"PESO", "PESO", Calc::Sum, QStringLiteral("#,###0.000")},
                     {"VENDA_BRUTA", "VENDA_BRUTA", Calc::Sum, v3},
                     {"FRETE", "FRETE", Calc::Sum, v3},
                     {"COMISSAO", "COMISSAO", Calc::Sum, v3},
                     {"ICMS", "ICMS", Calc::Sum, v3},
                     {"PIS_COFINS", "PIS_COFINS", Calc::Sum, v3},
                     {"STIPI", "STIPI", Calc::Sum, v3},
                     {"DESCONTO", "DESCONTO", Calc::Sum, v3},
                     {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS", Calc::Sum, v3},
                     {"TOTAL_VENDA_LIQUIDA", "VENDA_LIQUIDA", Calc::Sum, v3},
                     {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_GERAL", Calc::Average},
                     {"LUCRO_TOTAL", "LUCRO_TOTAL", Calc::Sum}});
    // From the row the pipeline stands on at the end: the last.
    g.addRow(sumario, 0.3, kLinha - 0.4, nullptr, arial(6, true), QStringLiteral("resumoTotal."),
             {{"CUSTO", "CUSTO_GERAL"},
              {"LUCRO_UNITARIO", "MEDIA_CUSTO"},
              {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_GERAL"}});
}

} // namespace report
