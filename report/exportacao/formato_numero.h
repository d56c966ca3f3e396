#pragma once
// The report's display formats as a spreadsheet's number formats and as the
// plain decimals of a CSV file.
#include "report/decimal.h"

#include <QString>

namespace report {

// "#,0.000;-#,0.000" -> "#,##0.000;\"-\"#,##0.000", "0.00 %" -> "0.00\" %\""
// (the report prints '%' as it stands, unscaled); "" -> "General".
QString FormatoExcel(const QString& padrao);

// The exact number with the decimals the pattern prints (rounded half away
// from zero as the report rounds), a decimal comma and no grouping:
// 1234.5 with "#,0.000" -> "1234,500". An empty pattern keeps every decimal.
QString NumeroCsv(const rpt::Decimal& valor, const QString& padrao);

} // namespace report
