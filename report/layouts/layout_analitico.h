#pragma once
// The analytic layout: the sales report PPR_ResultadoVenda (by billing day and
// break, with the day's returns and the period totals) and the returns-only
// report ppReportDevAnalitico, their queries and their band events.
#include "layout.h"
#include "query.h"
#include "report/query_pipeline.h"
#include "report/report.h"
#include "sales_by_span.h"

#include <QDateTime>
#include <memory>

namespace report {

class LayoutAnalitico : public Layout {
public:
    // `streamed`: the sales by day reach the pages a span of days at a time
    // (SalesBySpan); otherwise one statement over the period, every row with
    // the report's totals, read whole before the first page.
    explicit LayoutAnalitico(const ContextoExecucao& contexto, bool streamed = true);
    ~LayoutAnalitico() override;

    db::Query& consultaVendas() override { return spans_ ? spans_->current() : Q_Relatorio; }
    bool abreVendas(const ContextoExecucao& contexto) override;
    db::Query& consultaDevolucoes() override { return Q_Devolucoes; }
    rpt::Report& relatorioVendas() override { return *PPR_ResultadoVenda; }
    rpt::Report& relatorioDevolucoes() override { return *ppReportDevAnalitico; }
    std::vector<SecaoExportacao> secoesExportacao(bool somenteDevolucoes) const override;
    std::vector<db::Query*> consultas() override;

    db::Query& consultaTotal() { return Q_Total; }
    db::Query& consultaResumoProduto() { return Q_ResumoProduto; }

private:
    // Construction (relatorio_venda_analitico.cpp, relatorio_devolucao_analitico.cpp).
    void montaRelatorioVenda();
    void montaSubReportDevolucao(rpt::Report& sub);
    void montaResumoPeriodo(rpt::Band& sumario);
    void montaSubResumoProduto(rpt::Report& sub);
    void montaRelatorioDevolucao();

    // Band events (eventos_analitico.cpp).
    void PPR_ResultadoVendaBeforePrint(rpt::Report& sender);
    void ppHeaderBand1BeforePrint(rpt::Band& sender);
    void ppGroupFooterBand2BeforePrint(rpt::Band& sender);
    void ppGroupFooterBand3BeforePrint(rpt::Band& sender);
    void ppSummaryBand1BeforePrint(rpt::Band& sender);
    void ppReportDevAnaliticoBeforePrint(rpt::Report& sender);
    void ppGroupFooterBand8BeforePrint(rpt::Band& sender);
    void totalLiquidoPeriodo();
    // The last sales row with the report's totals.
    QHash<QString, rpt::Decimal> linhaVendas();
    void ppDetailBandTotalDevolucaoBeforePrint(rpt::Band& sender);

    const ContextoExecucao& contexto_;
    db::Query Q_Relatorio;
    db::Query Q_Devolucoes;
    db::Query Q_Total;
    db::Query Q_ResumoProduto;
    rpt::QueryPipeline ppBDEPipeline1;   // Q_Relatorio
    rpt::QueryPipeline ppBDEPipeline3;   // Q_Devolucoes
    rpt::QueryPipeline ppBDETotal;       // Q_Total
    rpt::QueryPipeline ppBDEPipeline7;   // Q_ResumoProduto
    std::unique_ptr<SalesBySpan> spans_; // the streamed form's sales, or none
    rpt::Pipeline* vendas_;              // the pipeline of the sales rows, either
    std::unique_ptr<rpt::Report> PPR_ResultadoVenda;
    std::unique_ptr<rpt::Report> ppReportDevAnalitico;
    // The billing day Q_Devolucoes was last re-opened for; null at the start of
    // each printing.
    QDateTime DataDevolucao;
    // How many units the period's returns came in (rows of Q_Total).
    qsizetype unidadesDevolucao_ = 0;
};

} // namespace report
