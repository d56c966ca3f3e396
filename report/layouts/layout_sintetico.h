#pragma once
// The synthetic layouts, by product (PPR_ResultadoVendaSintetico and the
// returns-only ppReportDevSintetico over Q_RelatorioSintetico and
// Q_DevolucaoSintetico) and by client (PPR_ResultadoVendaSinteticoCliente and
// ppReportDevSinteticoCliente over Q_RelatorioSinteticoCliente and
// Q_DevolucaoSinteticoCliente): one class, the differences in its design
// (desenho_sintetico.h), with the band events both share.
#include "desenho_sintetico.h"
#include "layout.h"
#include "query.h"
#include "report/query_pipeline.h"
#include "report/report.h"

#include <memory>

namespace report {

class LayoutSintetico : public Layout {
public:
    // `desenho`: kDesenhoSintetico or kDesenhoSinteticoCliente.
    LayoutSintetico(const DesenhoSintetico& desenho, const ContextoExecucao& contexto);
    ~LayoutSintetico() override;

    db::Query& consultaVendas() override { return vendas_; }
    db::Query& consultaDevolucoes() override { return devolucoes_; }
    rpt::Report& relatorioVendas() override { return *relatorioVendas_; }
    rpt::Report& relatorioDevolucoes() override { return *relatorioDevolucoes_; }
    std::vector<SecaoExportacao> secoesExportacao(bool somenteDevolucoes) const override;

private:
    // The sales report's events: before each printing, its page header, its
    // summary (the net total) and its returns sub-report's type footer.
    void antesVenda(rpt::Report& sender);
    void cabecalhoVenda(rpt::Band& sender);
    void sumarioVenda(rpt::Band& sender);
    void rodapeTipoVenda(rpt::Band& sender);
    // The returns-only report's: before each printing and its type footer.
    void antesDevolucao(rpt::Report& sender);
    void rodapeTipoDevolucao(rpt::Band& sender);

    const DesenhoSintetico& desenho_;
    const ContextoExecucao& contexto_;
    db::Query vendas_;
    db::Query devolucoes_;
    rpt::QueryPipeline pipelineVendas_;
    rpt::QueryPipeline pipelineDevolucoes_;
    std::unique_ptr<rpt::Report> relatorioVendas_;
    std::unique_ptr<rpt::Report> relatorioDevolucoes_;
};

} // namespace report
