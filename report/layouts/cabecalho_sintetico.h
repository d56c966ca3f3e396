#pragma once
// Page headers of the synthetic reports: the block every report of the
// statement shows (cabecalho_analitico.h) with the column captions of the
// report's grid between two full-width rules; the returns-only reports put
// their bar "Devoluções / Bonificações" above the captions.
#include "cabecalho_analitico.h"
#include "report/column_grid.h"

namespace report {

extern const NomesCabecalho kCabecalhoSintetico;           // PPR_ResultadoVendaSintetico
extern const NomesCabecalho kCabecalhoSinteticoCliente;    // PPR_ResultadoVendaSinteticoCliente
extern const NomesCabecalho kCabecalhoDevSintetico;        // ppReportDevSintetico
extern const NomesCabecalho kCabecalhoDevSinteticoCliente; // ppReportDevSinteticoCliente

// The sales reports' header: their "Linha:" is the run's caption, the
// query's P_LINHA placed beside it unprinted. Returns the band's height.
double MontaCabecalhoVendaSintetico(rpt::Band& cabecalho, const NomesCabecalho& nomes,
                                    const rpt::ColumnGrid& grade, double pontosLegenda);

// The returns-only reports' header: their "Linha:" label is filled by the
// report's before-print event. Returns the band's height.
double MontaCabecalhoDevolucaoSintetico(rpt::Band& cabecalho, const NomesCabecalho& nomes,
                                        const rpt::ColumnGrid& grade);

// The bar over the returns, silver, across the printable width.
rpt::Label& BarraDevolucoes(rpt::Band& banda, const QString& nome, double topo);

} // namespace report
