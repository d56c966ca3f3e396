#include "layout_sintetico.h"

#include "abre_consulta.h"
#include "consultas.h"
#include "eventos_cabecalho.h"
#include "liquido_sintetico.h"
#include "relatorios_sinteticos.h"

namespace report {

namespace {

// The sales report before each printing: the logo once, the value options;
// the page header reads the first row before the walk reaches it.
void antesVenda(const ContextoExecucao& c, rpt::Report& r, const NomesCabecalho& n,
                rpt::Pipeline& vendas) {
    CarregaLogotipo(*c.base, r, n.logotipo);
    MarcaOpcoes(r, c.filtros, n.valorGerencial, n.valorComercial, n.apurarIcms);
    vendas.first();
}

// The returns-only report before each printing: the logo once, every option,
// and the product line: the query's when a single line was chosen, else the
// run's caption.
void antesDevolucao(const ContextoExecucao& c, rpt::Report& r, const NomesCabecalho& n,
                    rpt::Pipeline& devolucoes) {
    CarregaLogotipo(*c.base, r, n.logotipo);
    MarcaCategorias(r, c.filtros.vendas, n.vendas, n.transferencia);
    MarcaOpcoes(r, c.filtros, n.valorGerencial, n.valorComercial, n.apurarIcms);
    devolucoes.first();
    const QVariant linha = devolucoes.value(QStringLiteral("P_LINHA"));
    r.require<rpt::Label>(QString::fromLatin1(n.linhas)).caption =
        linha.isNull() ? c.listas.LinhasCabecalho : linha.toString();
}

// The summary band, in each pass: the period's returns opened again (the
// sub-report prints them next), then the net total.
void sumario(const ContextoExecucao& c, rpt::Report& r, const DesenhoSintetico& d,
             db::Query& consultaDevolucoes, const rpt::Pipeline& vendas,
             const rpt::Pipeline& devolucoes) {
    AbreConsulta(consultaDevolucoes, c.filtros, c.listas, c.periodo.inicial, c.periodo.final);
    DefineLiquido(r, d, CalculaLiquido(vendas, devolucoes, d.despesasGerais));
}

QString tipo(const rpt::Pipeline& devolucoes) {
    return devolucoes.value(QStringLiteral("DESCRICAO_TIPO")).toString();
}

} // namespace

// --- by product ------------------------------------------------------------

LayoutSintetico::LayoutSintetico(const ContextoExecucao& contexto)
    : contexto_(contexto), Q_RelatorioSintetico(*contexto.base),
      Q_DevolucaoSintetico(*contexto.base),
      ppBDEPipeline2(Q_RelatorioSintetico, QStringLiteral("ppBDEPipeline2")),
      ppBDEPipeline4(Q_DevolucaoSintetico, QStringLiteral("ppBDEPipeline4")) {
    Q_RelatorioSintetico.setSql(SqlConsulta(Consulta::Q_RelatorioSintetico));
    Q_RelatorioSintetico.setFetchWindow(kJanelaVendas);
    Q_DevolucaoSintetico.setSql(SqlConsulta(Consulta::Q_DevolucaoSintetico));
    Q_DevolucaoSintetico.setFetchWindow(kJanelaVendas);
    const DesenhoSintetico& d = kDesenhoSintetico;

    PPR_ResultadoVendaSintetico = MontaVendaSintetica(d, ppBDEPipeline2, ppBDEPipeline4);
    rpt::Report& r = *PPR_ResultadoVendaSintetico;
    r.beforePrint = [this](rpt::Report& s) { PPR_ResultadoVendaSinteticoBeforePrint(s); };
    r.onBeforePrint(QString::fromLatin1(d.bandaCabecalho),
                    [this](rpt::Band& b) { ppHeaderBand2BeforePrint(b); });
    r.onBeforePrint(QString::fromLatin1(d.sumario),
                    [this](rpt::Band& b) { ppSummaryBand3BeforePrint(b); });
    r.onBeforePrint(QString::fromLatin1(d.rodapeTipo),
                    [this](rpt::Band& b) { ppGroupFooterBand6BeforePrint(b); });

    ppReportDevSintetico = MontaDevolucaoSintetica(d, ppBDEPipeline4);
    ppReportDevSintetico->beforePrint = [this](rpt::Report& s) {
        ppReportDevSinteticoBeforePrint(s);
    };
    ppReportDevSintetico->onBeforePrint(QString::fromLatin1(d.rodapeTipoDev),
                                        [this](rpt::Band& b) { ppGroupFooterBand9BeforePrint(b); });
}

LayoutSintetico::~LayoutSintetico() = default;

std::vector<SecaoExportacao> LayoutSintetico::secoesExportacao(bool somenteDevolucoes) const {
    return SecoesSinteticas(kDesenhoSintetico, somenteDevolucoes);
}

void LayoutSintetico::PPR_ResultadoVendaSinteticoBeforePrint(rpt::Report& sender) {
    antesVenda(contexto_, sender, kCabecalhoSintetico, ppBDEPipeline2);
}

void LayoutSintetico::ppHeaderBand2BeforePrint(rpt::Band&) {
    MarcaCategorias(*PPR_ResultadoVendaSintetico, contexto_.filtros.vendas,
                    kCabecalhoSintetico.vendas, kCabecalhoSintetico.transferencia);
}

void LayoutSintetico::ppSummaryBand3BeforePrint(rpt::Band&) {
    sumario(contexto_, *PPR_ResultadoVendaSintetico, kDesenhoSintetico, Q_DevolucaoSintetico,
            ppBDEPipeline2, ppBDEPipeline4);
}

void LayoutSintetico::ppGroupFooterBand6BeforePrint(rpt::Band&) {
    LegendaTipo(*PPR_ResultadoVendaSintetico, kDesenhoSintetico.legendaTipo, tipo(ppBDEPipeline4));
}

void LayoutSintetico::ppReportDevSinteticoBeforePrint(rpt::Report& sender) {
    antesDevolucao(contexto_, sender, kCabecalhoDevSintetico, ppBDEPipeline4);
}

void LayoutSintetico::ppGroupFooterBand9BeforePrint(rpt::Band&) {
    LegendaTipo(*ppReportDevSintetico, kDesenhoSintetico.legendaTipoDev, tipo(ppBDEPipeline4));
}

// --- by client -------------------------------------------------------------

LayoutSinteticoCliente::LayoutSinteticoCliente(const ContextoExecucao& contexto)
    : contexto_(contexto), Q_RelatorioSinteticoCliente(*contexto.base),
      Q_DevolucaoSinteticoCliente(*contexto.base),
      ppBDEPipeline5(Q_RelatorioSinteticoCliente, QStringLiteral("ppBDEPipeline5")),
      ppBDEPipeline6(Q_DevolucaoSinteticoCliente, QStringLiteral("ppBDEPipeline6")) {
    Q_RelatorioSinteticoCliente.setSql(SqlConsulta(Consulta::Q_RelatorioSinteticoCliente));
    Q_RelatorioSinteticoCliente.setFetchWindow(kJanelaVendas);
    Q_DevolucaoSinteticoCliente.setSql(SqlConsulta(Consulta::Q_DevolucaoSinteticoCliente));
    Q_DevolucaoSinteticoCliente.setFetchWindow(kJanelaVendas);
    const DesenhoSintetico& d = kDesenhoSinteticoCliente;

    PPR_ResultadoVendaSinteticoCliente = MontaVendaSintetica(d, ppBDEPipeline5, ppBDEPipeline6);
    rpt::Report& r = *PPR_ResultadoVendaSinteticoCliente;
    r.beforePrint = [this](rpt::Report& s) { PPR_ResultadoVendaSinteticoClienteBeforePrint(s); };
    r.onBeforePrint(QString::fromLatin1(d.bandaCabecalho),
                    [this](rpt::Band& b) { ppHeaderBand3BeforePrint(b); });
    r.onBeforePrint(QString::fromLatin1(d.sumario),
                    [this](rpt::Band& b) { ppSummaryBand4BeforePrint(b); });
    r.onBeforePrint(QString::fromLatin1(d.rodapeTipo),
                    [this](rpt::Band& b) { ppGroupFooterBand4BeforePrint(b); });

    ppReportDevSinteticoCliente = MontaDevolucaoSintetica(d, ppBDEPipeline6);
    ppReportDevSinteticoCliente->beforePrint = [this](rpt::Report& s) {
        ppReportDevSinteticoClienteBeforePrint(s);
    };
    ppReportDevSinteticoCliente->onBeforePrint(
        QString::fromLatin1(d.rodapeTipoDev),
        [this](rpt::Band& b) { ppGroupFooterBand10BeforePrint(b); });
}

LayoutSinteticoCliente::~LayoutSinteticoCliente() = default;

std::vector<SecaoExportacao>
LayoutSinteticoCliente::secoesExportacao(bool somenteDevolucoes) const {
    return SecoesSinteticas(kDesenhoSinteticoCliente, somenteDevolucoes);
}

void LayoutSinteticoCliente::PPR_ResultadoVendaSinteticoClienteBeforePrint(rpt::Report& sender) {
    antesVenda(contexto_, sender, kCabecalhoSinteticoCliente, ppBDEPipeline5);
}

void LayoutSinteticoCliente::ppHeaderBand3BeforePrint(rpt::Band&) {
    MarcaCategorias(*PPR_ResultadoVendaSinteticoCliente, contexto_.filtros.vendas,
                    kCabecalhoSinteticoCliente.vendas, kCabecalhoSinteticoCliente.transferencia);
}

void LayoutSinteticoCliente::ppSummaryBand4BeforePrint(rpt::Band&) {
    sumario(contexto_, *PPR_ResultadoVendaSinteticoCliente, kDesenhoSinteticoCliente,
            Q_DevolucaoSinteticoCliente, ppBDEPipeline5, ppBDEPipeline6);
}

void LayoutSinteticoCliente::ppGroupFooterBand4BeforePrint(rpt::Band&) {
    LegendaTipo(*PPR_ResultadoVendaSinteticoCliente, kDesenhoSinteticoCliente.legendaTipo,
                tipo(ppBDEPipeline6));
}

void LayoutSinteticoCliente::ppReportDevSinteticoClienteBeforePrint(rpt::Report& sender) {
    antesDevolucao(contexto_, sender, kCabecalhoDevSinteticoCliente, ppBDEPipeline6);
}

void LayoutSinteticoCliente::ppGroupFooterBand10BeforePrint(rpt::Band&) {
    LegendaTipo(*ppReportDevSinteticoCliente, kDesenhoSinteticoCliente.legendaTipoDev,
                tipo(ppBDEPipeline6));
}

} // namespace report
