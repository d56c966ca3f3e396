#pragma once
// The period lines of the analytic summary: which column of Q_Total prints in
// which grid column, and the net of the period when the returns come in more
// than one unit.
#include "report/decimal.h"

#include <QHash>
#include <QString>
#include <vector>

namespace report {

struct ColunaPeriodo {
    const char* coluna;    // of the grid
    const char* devolucao; // Q_Total's returns column (suffix _D)
    const char* liquido;   // Q_Total's net column (suffix _L)
    const char* formato;   // nullptr: the grid column's
};
const std::vector<ColunaPeriodo>& ColunasPeriodo();

// Values by column name (upper case); an absent or null value counts as 0.
using Valores = QHash<QString, rpt::Decimal>;

// The net of the period over every unit of the returns: each sales total of
// Q_Relatorio (its _GERAL columns) less the returns of all of Q_Total's rows,
// and the unit values worked out again from those sums, as Q_Total works them
// out for one unit, on the basis of the sales line (weight when `basePeso`). A
// zero divisor gives 0. Keyed by Q_Total's net column names.
Valores LiquidoPeriodo(const Valores& vendas, const std::vector<Valores>& devolucoes,
                       bool basePeso);

} // namespace report
