#pragma once
// The column grids of the synthetic reports. The sales reports by product and
// by client print the same twenty columns (the detail, the client and general
// totals, the returns under them and the net total), each report at its own
// positions; the returns-only reports share a grid of their own likewise.
#include "grade_analitica.h"

namespace report {

enum class Agrupamento { Produto, Cliente };

const rpt::ColumnGrid& GradeVendaSintetica(Agrupamento agrupamento);
const rpt::ColumnGrid& GradeDevolucaoSintetica(Agrupamento agrupamento);

} // namespace report
