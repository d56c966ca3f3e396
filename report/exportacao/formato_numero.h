#pragma once
// The report's display formats as a spreadsheet's number formats and as the
// plain decimals of a CSV file.
#include "report/decimal.h"

#include <QString>

namespace report {

// How a CSV file writes its fields and numbers, as the reader's language
// reads them: Brazilian (';' and a decimal comma) unless told otherwise; an
// English spreadsheet wants ',' and a decimal point.
struct FormaCsv {
    QChar separador = QLatin1Char(';');
    QChar decimal = QLatin1Char(',');
};

// "#,0.000;-#,0.000" -> "#,##0.000;\"-\"#,##0.000", "0.00 %" -> "0.00\" %\""
// (the report prints '%' as it stands, unscaled); "" -> "General".
QString FormatoExcel(const QString& padrao);

// The exact number with the decimals the pattern prints (rounded half away
// from zero as the report rounds), the given decimal mark and no grouping:
// 1234.5 with "#,0.000" -> "1234,500". An empty pattern keeps every decimal.
QString NumeroCsv(const rpt::Decimal& valor, const QString& padrao,
                  QChar decimal = QLatin1Char(','));

// A percentage printed with `padrao` as a spreadsheet's percent format with
// the same decimals: "0.00 %" and "#,0.00;-#,0.00" -> "0.00 %".
QString FormatoPercentualExcel(const QString& padrao);

// What a cell holds for a figure printed with `padrao`: the number at the
// decimals the pattern shows, so that the cell shows what the page prints (a
// tiny negative shows "0,00", never "-0,00"), as a fraction for a percentage.
double ValorDaCelula(const rpt::Decimal& valor, const QString& padrao, bool percentual);
// The same with the pattern read once: `casas` from CasasDoFormato.
double ValorDaCelula(const rpt::Decimal& valor, int casas, bool percentual);
// The decimals a pattern prints; -1 for an empty pattern, which keeps them all.
int CasasDoFormato(const QString& padrao);

} // namespace report
