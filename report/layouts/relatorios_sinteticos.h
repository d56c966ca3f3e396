#pragma once
// The synthetic reports built from their design (desenho_sintetico.h): the
// sales report, by product or by client, with its general total, the returns
// sub-report and the net-total line; and the returns-only report. Events are
// attached by the layout that owns them, by the names of the design. Their
// sheets when exported, by the same names.
#include "desenho_sintetico.h"
#include "report/report.h"
#include "secao_exportacao.h"

#include <memory>

namespace report {

// `vendas` and `devolucoes` are the pipelines over the layout's sales and
// returns queries.
std::unique_ptr<rpt::Report> MontaVendaSintetica(const DesenhoSintetico& desenho,
                                                 rpt::Pipeline& vendas, rpt::Pipeline& devolucoes);
std::unique_ptr<rpt::Report> MontaDevolucaoSintetica(const DesenhoSintetico& desenho,
                                                     rpt::Pipeline& devolucoes);

// The sheets of the sales report, or of the returns-only report
// (exportacao_sintetico.cpp).
std::vector<SecaoExportacao> SecoesSinteticas(const DesenhoSintetico& desenho,
                                              bool somenteDevolucoes);

} // namespace report
