#pragma once
// The layout of "Relação Inconsistências Contabilização": A4 portrait, a page
// header with the title, company (pplbEmpresa), period (pplbPeriodo) and column
// captions, one detail line per inconsistency whose full description stretches
// it, and a page footer with the issue date and page number.
#include "report/report.h"

void MontaRelatorioInconsistencias(rpt::Report& relatorio, rpt::Pipeline& dados);
