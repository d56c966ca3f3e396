/*
 * Implements the synthetic layout shared by the by-product and by-client reports. The constructor
 * builds both reports from the design table and binds their events to this object. While printing,
 * those events fill the headers, reopen the returns and write the net total. Both reports read
 * returns through the one pipelineDevolucoes_. The sales summary's reopening of the returns query
 * therefore also changes what the returns sub-report and the type footers read.
 */
#include "layout_sintetico.h"

#include "abre_consulta.h"
#include "eventos_cabecalho.h"
#include "liquido_sintetico.h"
#include "relatorios_sinteticos.h"

namespace report {

namespace {

// The type description of whichever returns row the pipeline is on when a type footer prints.
QString tipo(const rpt::Pipeline& devolucoes) {
    return devolucoes.value(QStringLiteral("DESCRICAO_TIPO")).toString();
}

} // namespace

// Each query gets its SQL before the reports are built. The reports' events capture this, so the
// layout must outlive every printing of them.
LayoutSintetico::LayoutSintetico(const DesenhoSintetico& desenho, const ContextoExecucao& contexto)
    : desenho_(desenho), contexto_(contexto), vendas_(*contexto.base), devolucoes_(*contexto.base),
      pipelineVendas_(vendas_, QString::fromLatin1(desenho.pipelineVendas)),
      pipelineDevolucoes_(devolucoes_, QString::fromLatin1(desenho.pipelineDevolucoes)) {
    vendas_.setSql(SqlConsulta(desenho.consultaVendas));
    vendas_.setFetchWindow(kJanelaVendas);
    devolucoes_.setSql(SqlConsulta(desenho.consultaDevolucoes));
    // The returns query uses the same fetch window as the sales.
    devolucoes_.setFetchWindow(kJanelaVendas);
    const DesenhoSintetico& d = desenho_;

    relatorioVendas_ = MontaVendaSintetica(d, pipelineVendas_, pipelineDevolucoes_);
    rpt::Report& r = *relatorioVendas_;
    r.beforePrint = [this](rpt::Report& s) { antesVenda(s); };
    r.onBeforePrint(QString::fromLatin1(d.bandaCabecalho),
                    [this](rpt::Band& b) { cabecalhoVenda(b); });
    r.onBeforePrint(QString::fromLatin1(d.sumario), [this](rpt::Band& b) { sumarioVenda(b); });
    r.onBeforePrint(QString::fromLatin1(d.rodapeTipo),
                    [this](rpt::Band& b) { rodapeTipoVenda(b); });

    relatorioDevolucoes_ = MontaDevolucaoSintetica(d, pipelineDevolucoes_);
    relatorioDevolucoes_->beforePrint = [this](rpt::Report& s) { antesDevolucao(s); };
    relatorioDevolucoes_->onBeforePrint(QString::fromLatin1(d.rodapeTipoDev),
                                        [this](rpt::Band& b) { rodapeTipoDevolucao(b); });
}

LayoutSintetico::~LayoutSintetico() = default;

std::vector<SecaoExportacao> LayoutSintetico::secoesExportacao(bool somenteDevolucoes) const {
    return SecoesSinteticas(desenho_, somenteDevolucoes);
}

// The logo once, the value options; the page header reads the first row
// before the walk reaches it.
void LayoutSintetico::antesVenda(rpt::Report& sender) {
    const NomesCabecalho& n = *desenho_.cabecalhoVendas;
    CarregaLogotipo(*contexto_.base, sender, n.logotipo);
    MarcaOpcoes(sender, contexto_.filtros, n.valorGerencial, n.valorComercial, n.apurarIcms);
    pipelineVendas_.first();
}

void LayoutSintetico::cabecalhoVenda(rpt::Band&) {
    const NomesCabecalho& n = *desenho_.cabecalhoVendas;
    MarcaCategorias(*relatorioVendas_, contexto_.filtros.vendas, n.vendas, n.transferencia);
}

// In each pass: the period's returns opened again (the sub-report prints them
// next), then the net total.
void LayoutSintetico::sumarioVenda(rpt::Band&) {
    const ContextoExecucao& c = contexto_;
    // Reopened with the sales' filters, lists and period. CalculaLiquido then reads the general
    // totals on both pipelines' current rows.
    AbreConsulta(devolucoes_, c.filtros, c.listas, c.periodo.inicial, c.periodo.final);
    DefineLiquido(*relatorioVendas_, desenho_,
                  CalculaLiquido(pipelineVendas_, pipelineDevolucoes_, desenho_.despesasGerais));
}

void LayoutSintetico::rodapeTipoVenda(rpt::Band&) {
    // legendaTipo names the label that takes the returns type.
    LegendaTipo(*relatorioVendas_, desenho_.legendaTipo, tipo(pipelineDevolucoes_));
}

// The logo once, every option, and the product line as the sales header
// names it (the run's caption), so both reports of one run read alike.
void LayoutSintetico::antesDevolucao(rpt::Report& sender) {
    const NomesCabecalho& n = *desenho_.cabecalhoDevolucoes;
    CarregaLogotipo(*contexto_.base, sender, n.logotipo);
    // Here the categories are marked once before printing; the sales report marks them in its page
    // header event.
    MarcaCategorias(sender, contexto_.filtros.vendas, n.vendas, n.transferencia);
    MarcaOpcoes(sender, contexto_.filtros, n.valorGerencial, n.valorComercial, n.apurarIcms);
    pipelineDevolucoes_.first();
    // Looked up with find rather than require, so a design without this label just leaves the
    // caption unset.
    if (auto* l = sender.find<rpt::Label>(QString::fromLatin1(n.linhas)))
        l->caption = contexto_.listas.LinhasCabecalho;
}

void LayoutSintetico::rodapeTipoDevolucao(rpt::Band&) {
    // Same as the sales footer, with the returns-only report's own label name.
    LegendaTipo(*relatorioDevolucoes_, desenho_.legendaTipoDev, tipo(pipelineDevolucoes_));
}

} // namespace report
