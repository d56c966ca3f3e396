// The sheets of the analytic reports: the sales lines by day and break, the
// day's returns, the period totals and the product summary; or the returns
// alone, by type.
#include "grade_analitica.h"
#include "layout_analitico.h"

namespace report {

std::vector<SecaoExportacao> LayoutAnalitico::secoesExportacao(bool somenteDevolucoes) const {
    const QStringList dia{QStringLiteral("ppLabelDataFaturamento"),
                          QStringLiteral("ppDBTextDataFaturamento")};
    if (somenteDevolucoes)
        return {{QStringLiteral("Devoluções"),
                 &GradeDevolucaoAnalitica(),
                 {{"ppGroupHeaderBand8", 0, {QStringLiteral("ppDBTextTipoDev")}},
                  {"ppDetailBand7", 1},
                  {"ppGroupFooterBand8", 0},
                  {"ppSummaryBand7", 0}}}};
    return {
        {QStringLiteral("Vendas"),
         &GradeVendaAnalitica(),
         {{"ppGroupHeaderBand2", 0, dia},
          {"ppGroupHeaderBand1", 1, {QStringLiteral("ppDBTextQuebra")}},
          {"ppDetailBand1", 2},
          {"ppGroupFooterBand1", 1},
          {"ppGroupFooterBand2", 0}}},
        {QStringLiteral("Devoluções"),
         &GradeVendaAnalitica(),
         {{"ppTitleBand1", 0, dia},
          {"ppGroupHeaderBand3", 1, {QStringLiteral("ppDBTextTipo")}},
          {"ppDetailBand2", 2},
          {"ppGroupFooterBand3", 1},
          {"ppSummaryBand2", 0}},
         {QStringLiteral("PRAZO_MEDIO"), QStringLiteral("DESCONTO")}},
        {QStringLiteral("Totais do Período"),
         &GradeVendaAnalitica(),
         {{"ppSummaryBand1", 0},
          {"ppDetailBandTotalDevolucao", 0},
          {"ppSummaryBandSemDevolucao", 0, {QStringLiteral("ppLabelTotalDevPeriodoVazio")}}}},
        {QStringLiteral("Resumo por Produto"),
         &GradeVendaAnalitica(),
         {{"ppDetailBand3", 1}, {"ppSummaryBand3", 0}}},
    };
}

} // namespace report
