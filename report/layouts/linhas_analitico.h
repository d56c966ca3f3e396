#pragma once
// What the analytic reports' rows share: their heights, the caption of a total
// row, and the detail fields of a grid with the product's code and wrapping
// description.
#include "report/column_grid.h"

namespace report {

inline constexpr double kLinha = 3.7; // a line of values

// A bold caption in the product columns, left of the values.
rpt::Label& RotuloTotal(rpt::Band& banda, const QString& nome, double topo, const QString& texto,
                        double pontos = 7);

// One data field per column of the grid but those in `semColunas`, values in
// `pontos`; the product's code in 5 pt, its description left-aligned and
// wrapping within its column.
std::vector<rpt::DBText*> LinhaDetalhe(rpt::Band& banda, const rpt::ColumnGrid& grade,
                                       const QString& prefixo, double pontos,
                                       double pontosDescricao, const QStringList& semColunas = {});

// The field of a row that prints `campo`, or null.
rpt::DBText* Campo(const std::vector<rpt::DBText*>& campos, const char* campo);

} // namespace report
