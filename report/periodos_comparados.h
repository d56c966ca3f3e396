#pragma once
// The two periods a run's headline figures are set beside.
#include "filtros.h"

namespace report {

// The period of the same length just before `p`. Whole months (from a 1st to
// a month's last day) give as many whole months before them, so March
// compares with February rather than with the 31 days before it.
Periodo PeriodoAnterior(const Periodo& p);

// `p` a year earlier; a period ending on a month's last day ends on that
// month's last day (February of a leap year keeps its 29th, and 29 February
// becomes the 28th).
Periodo MesmoPeriodoAnoAnterior(const Periodo& p);

} // namespace report
