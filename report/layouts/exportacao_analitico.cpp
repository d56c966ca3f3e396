// The sheets of the analytic reports: the sales lines by day and break, the
// day's returns, the period totals and the product summary; or the returns
// alone, by type.
#include "grade_analitica.h"
#include "layout_analitico.h"

namespace report {

namespace {

const std::vector<LegendaPlanilha>& legendas() {
    static const std::vector<LegendaPlanilha> l{
        {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código")},
        {QStringLiteral("PERCENTUAL_LUCRO_TOTAL"), QStringLiteral("% Lucro"), true},
    };
    return l;
}

// The day's net row borrows columns for the average weight and the total
// cost; its margin % prints on a second line under the margin. The product
// summary's MEDIA_CUSTO is an average profit per unit of basis: it stays under
// the unit profit, where the page prints it.
const std::vector<ColunaPropria>& proprias() {
    static const std::vector<ColunaPropria> p{
        {QStringLiteral("Peso Médio"),
         QStringLiteral("VENDA_LIQUIDA1"),
         {QStringLiteral("vPesoMedioLiq")}},
        {QStringLiteral("Custo Total"),
         QStringLiteral("LUCRO_UNITARIO"),
         {QStringLiteral("vCustoTotalLiq")}},
        {QStringLiteral("% Margem"), QStringLiteral("LUCRO_TOTAL")},
    };
    return p;
}

} // namespace

std::vector<SecaoExportacao> LayoutAnalitico::secoesExportacao(bool somenteDevolucoes) const {
    const QStringList dia{QStringLiteral("ppLabelDataFaturamento"),
                          QStringLiteral("ppDBTextDataFaturamento")};
    if (somenteDevolucoes)
        return {{QStringLiteral("Devoluções"),
                 &GradeDevolucaoAnalitica(),
                 {{"ppGroupHeaderBand8", 0, {QStringLiteral("ppDBTextTipoDev")}},
                  {"ppDetailBand7", 1},
                  {"ppGroupFooterBand8", 0},
                  {"ppSummaryBand7", 0}},
                 {},
                 {},
                 {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código")}}}};
    return {
        {QStringLiteral("Vendas"),
         &GradeVendaAnalitica(),
         {{"ppGroupHeaderBand2", 0, dia},
          {"ppGroupHeaderBand1", 1, {QStringLiteral("ppDBTextQuebra")}},
          {"ppDetailBand1", 2},
          {"ppGroupFooterBand1", 1},
          {"ppGroupFooterBand2", 0}},
         {},
         proprias(),
         legendas(),
         // The days' net rows print only when the report groups by billing day;
         // otherwise there is nothing to chart.
         GraficoExportado{QStringLiteral("Venda líquida por dia de faturamento"),
                          QStringLiteral("Dia"),
                          QStringLiteral("vVendaLiquida"),
                          QStringLiteral("vPercMargemContrib"),
                          {QStringLiteral("ppDBTextDataFaturamento")},
                          0,
                          true}},
        {QStringLiteral("Devoluções"),
         &GradeVendaAnalitica(),
         {{"ppTitleBand1", 0, dia},
          {"ppGroupHeaderBand3", 1, {QStringLiteral("ppDBTextTipo")}},
          {"ppDetailBand2", 2},
          {"ppGroupFooterBand3", 1},
          {"ppSummaryBand2", 0}},
         {QStringLiteral("PRAZO_MEDIO"), QStringLiteral("DESCONTO")},
         proprias(),
         legendas()},
        {QStringLiteral("Totais do Período"),
         &GradeVendaAnalitica(),
         {{"ppSummaryBand1", 0},
          {"ppDetailBandTotalDevolucao", 0},
          {"ppSummaryBandSemDevolucao", 0, {QStringLiteral("ppLabelTotalDevPeriodoVazio")}}},
         {},
         proprias(),
         legendas()},
        {QStringLiteral("Resumo por Produto"),
         &GradeVendaAnalitica(),
         {{"ppDetailBand3", 1}, {"ppSummaryBand3", 0}},
         {},
         proprias(),
         legendas()},
    };
}

} // namespace report
