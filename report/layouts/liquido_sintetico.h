#pragma once
// The net-total line of the synthetic sales reports: the general totals of the
// sales query's current row less those of the returns query's, the unit values
// and shares worked out again from them, and the net sale rebuilt from its
// parts. A cell whose divisor is 0 is 0.
#include "desenho_sintetico.h"
#include "report/decimal.h"

namespace rpt {
class Pipeline;
class Report;
} // namespace rpt

namespace report {

using ValoresLiquido = std::array<rpt::Decimal, kCelulasLiquido>;

// A null, a missing column or an empty query reads as 0 (and an empty unit).
ValoresLiquido CalculaLiquido(const rpt::Pipeline& vendas, const rpt::Pipeline& devolucoes,
                              const char* despesasGerais);

// Sets the report's net-total variables.
void DefineLiquido(rpt::Report& relatorio, const DesenhoSintetico& desenho,
                   const ValoresLiquido& valores);

} // namespace report
