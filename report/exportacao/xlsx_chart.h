#pragma once
// The workbook's chart sheet: a small table of the points, each cell a
// formula reading the figure from its row of the data sheet, and charts of
// that table, so a figure corrected in the data shows in the chart.
#include "planilhas.h"
#include "xlsx_formats.h"

#include <xlsxwriter.h>

namespace report {

// Adds the sheet "Gráfico" for the points of `planilha`'s chart, which must
// have at least one.
void EscreveGrafico(lxw_workbook* w, Formatos& formatos, const PlanilhaExportada& planilha);

} // namespace report
