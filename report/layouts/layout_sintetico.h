#pragma once
// The synthetic layouts: by product (PPR_ResultadoVendaSintetico and the
// returns-only ppReportDevSintetico over Q_RelatorioSintetico and
// Q_DevolucaoSintetico) and by client (PPR_ResultadoVendaSinteticoCliente and
// ppReportDevSinteticoCliente over Q_RelatorioSinteticoCliente and
// Q_DevolucaoSinteticoCliente), with their band events.
#include "layout.h"
#include "query.h"
#include "report/query_pipeline.h"
#include "report/report.h"

#include <memory>

namespace report {

class LayoutSintetico : public Layout {
public:
    explicit LayoutSintetico(const ContextoExecucao& contexto);
    ~LayoutSintetico() override;

    db::Query& consultaVendas() override { return Q_RelatorioSintetico; }
    db::Query& consultaDevolucoes() override { return Q_DevolucaoSintetico; }
    rpt::Report& relatorioVendas() override { return *PPR_ResultadoVendaSintetico; }
    rpt::Report& relatorioDevolucoes() override { return *ppReportDevSintetico; }
    std::vector<SecaoExportacao> secoesExportacao(bool somenteDevolucoes) const override;

private:
    void PPR_ResultadoVendaSinteticoBeforePrint(rpt::Report& sender);
    void ppHeaderBand2BeforePrint(rpt::Band& sender);
    void ppSummaryBand3BeforePrint(rpt::Band& sender);
    void ppGroupFooterBand6BeforePrint(rpt::Band& sender);
    void ppReportDevSinteticoBeforePrint(rpt::Report& sender);
    void ppGroupFooterBand9BeforePrint(rpt::Band& sender);

    const ContextoExecucao& contexto_;
    db::Query Q_RelatorioSintetico;
    db::Query Q_DevolucaoSintetico;
    rpt::QueryPipeline ppBDEPipeline2; // Q_RelatorioSintetico
    rpt::QueryPipeline ppBDEPipeline4; // Q_DevolucaoSintetico
    std::unique_ptr<rpt::Report> PPR_ResultadoVendaSintetico;
    std::unique_ptr<rpt::Report> ppReportDevSintetico;
};

class LayoutSinteticoCliente : public Layout {
public:
    explicit LayoutSinteticoCliente(const ContextoExecucao& contexto);
    ~LayoutSinteticoCliente() override;

    db::Query& consultaVendas() override { return Q_RelatorioSinteticoCliente; }
    db::Query& consultaDevolucoes() override { return Q_DevolucaoSinteticoCliente; }
    rpt::Report& relatorioVendas() override { return *PPR_ResultadoVendaSinteticoCliente; }
    rpt::Report& relatorioDevolucoes() override { return *ppReportDevSinteticoCliente; }
    std::vector<SecaoExportacao> secoesExportacao(bool somenteDevolucoes) const override;

private:
    void PPR_ResultadoVendaSinteticoClienteBeforePrint(rpt::Report& sender);
    void ppHeaderBand3BeforePrint(rpt::Band& sender);
    void ppSummaryBand4BeforePrint(rpt::Band& sender);
    void ppGroupFooterBand4BeforePrint(rpt::Band& sender);
    void ppReportDevSinteticoClienteBeforePrint(rpt::Report& sender);
    void ppGroupFooterBand10BeforePrint(rpt::Band& sender);

    const ContextoExecucao& contexto_;
    db::Query Q_RelatorioSinteticoCliente;
    db::Query Q_DevolucaoSinteticoCliente;
    rpt::QueryPipeline ppBDEPipeline5; // Q_RelatorioSinteticoCliente
    rpt::QueryPipeline ppBDEPipeline6; // Q_DevolucaoSinteticoCliente
    std::unique_ptr<rpt::Report> PPR_ResultadoVendaSinteticoCliente;
    std::unique_ptr<rpt::Report> ppReportDevSinteticoCliente;
};

} // namespace report
