#pragma once
// What sets the synthetic reports by product and by client apart, as data:
// the names of their reports, bands, labels and net-total variables, the
// grids they print in and the columns that differ. The reports themselves are
// built from it (relatorios_sinteticos.h).
#include "cabecalho_sintetico.h"
#include "consultas.h"
#include "grade_sintetica.h"

#include <array>

namespace report {

// The cells of the net-total line, in the order the summary event works them
// out; each is a report variable.
enum CelulaLiquido {
    LiqQuantidade,
    LiqPeso,
    LiqPreco,
    LiqVendaBruta,
    LiqFrete,
    LiqComissao,
    LiqIcms,
    LiqPisCofins,
    LiqStIpi,
    LiqDesconto,
    LiqDespesas,
    LiqVendaLiquida,
    LiqPercVendaLiquida,
    LiqVendaLiquidaUnitaria,
    LiqCustoUnitario,
    LiqLucroUnitario,
    LiqPercCusto,
    LiqMargem,
    LiqPercMargem,
    LiqPercLucro,
    kCelulasLiquido
};

struct DesenhoSintetico {
    Agrupamento agrupamento;
    Consulta consultaVendas;
    Consulta consultaDevolucoes;
    const char* pipelineVendas;
    const char* pipelineDevolucoes;
    const char* relatorioVendas;
    const char* relatorioDevolucoes;
    const NomesCabecalho* cabecalhoVendas;
    const NomesCabecalho* cabecalhoDevolucoes;
    const char* bandaCabecalho; // page header of the sales report
    const char* sumario;        // summary band of the sales report (net total)
    const char* subRelatorio;   // the returns under the general total
    const char* rodapeTipo;     // type footer of the returns sub-report
    const char* legendaTipo;    // its caption
    const char* rodapeTipoDev;  // type footer of the returns-only report
    const char* legendaTipoDev; // its caption
    std::array<const char*, kCelulasLiquido> liquido; // variable names
    // The sales query's general accessory expenses (its name differs).
    const char* despesasGerais;
};

extern const DesenhoSintetico kDesenhoSintetico;        // by product
extern const DesenhoSintetico kDesenhoSinteticoCliente; // by client

} // namespace report
