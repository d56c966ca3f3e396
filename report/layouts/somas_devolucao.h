#pragma once
// The sums every total of returns adds up over its rows, in the grid columns
// of the analytic and the synthetic reports alike; each total adds its own.
#include "report/column_grid.h"

#include <vector>

namespace report {

inline std::vector<rpt::GridAggregate> SomasDevolucao() {
    std::vector<rpt::GridAggregate> somas;
    for (const char* coluna : {"QUANTIDADE", "PESO", "VENDA_BRUTA", "FRETE", "COMISSAO", "ICMS",
                               "PIS_COFINS", "STIPI", "DESPESAS_ACESSORIAS"})
        somas.push_back({QString::fromLatin1(coluna), QString::fromLatin1(coluna)});
    somas.push_back({QStringLiteral("TOTAL_VENDA_LIQUIDA"), QStringLiteral("VENDA_LIQUIDA")});
    return somas;
}

} // namespace report
