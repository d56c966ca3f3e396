#pragma once
// The column grids of the analytic reports: the sales report's (its detail, its
// break, day and period totals, the returns listed under each day and the
// product summary all print in these columns) and the returns-only report's.
#include "report/column_grid.h"

namespace report {

// Display formats the reports print with.
inline constexpr const char* kFmtQuantidade = "#,0;-#,0";
inline constexpr const char* kFmtValor = "#,0.000;-#,0.000";
inline constexpr const char* kFmtPreco = "#,0.00;-#,0.00";
inline constexpr const char* kFmtPercentual = "0.00 %";
inline constexpr const char* kFmtLucroUnitario = "#,##0.000";

const rpt::ColumnGrid& GradeVendaAnalitica();
const rpt::ColumnGrid& GradeDevolucaoAnalitica();

} // namespace report
