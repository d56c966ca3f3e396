#pragma once
// Page header and page footer of the analytic reports: logo, title, the filters
// of the run, the option check boxes, the program code, and the footer with the
// user, the printing time and the page number.
#include "report/band.h"

namespace report {

// Names of the header's components in one report (the run writes the captions
// into the labels, the band events tick the boxes and load the logo).
struct NomesCabecalho {
    const char* logotipo;
    const char* empresas;
    const char* categoriasSaida;
    const char* categoriasEntrada;
    const char* linhas;
    const char* vendas;
    const char* transferencia;
    const char* valorGerencial;
    const char* valorComercial;
    const char* apurarIcms;
    const char* sufixo; // of the other components' names
};

extern const NomesCabecalho kCabecalhoVenda;     // PPR_ResultadoVenda
extern const NomesCabecalho kCabecalhoDevolucao; // ppReportDevAnalitico

inline constexpr double kAlturaCabecalho = 56.1;
inline constexpr double kAlturaRodape = 7.0;

// The header's filter values read the report's pipeline (P_... columns); the
// captions of the left column stand against their values in the synthetic
// reports (`rotulosEsquerda` Right), at the margin in the analytic ones.
void MontaCabecalho(rpt::Band& cabecalho, const NomesCabecalho& nomes,
                    rpt::Align rotulosEsquerda = rpt::Align::Left);
// A shaded bar with a caption across the printable width.
rpt::Label& BarraSombreada(rpt::Band& banda, const QString& nome, double topo, double altura,
                           const QString& texto, double pontos);
void MontaRodape(rpt::Band& rodape, const NomesCabecalho& nomes);

} // namespace report
