/*
 * Builds the analytic layout: four queries on the run's database, a pipeline over each, and, in
 * the streamed form, a SalesBySpan that stands in for the sales pipeline. The two reports are
 * assembled last, once every query has its SQL.
 */
#include "layout_analitico.h"

#include "consultas.h"

namespace report {

// Member order puts spans_ before vendas_, so vendas_ can point at the span source when streaming,
// or at ppBDEPipeline1 otherwise. The span source takes that same pipeline name.
LayoutAnalitico::LayoutAnalitico(const ContextoExecucao& contexto, bool streamed)
    : contexto_(contexto), Q_Relatorio(*contexto.base), Q_Devolucoes(*contexto.base),
      Q_Total(*contexto.base), Q_ResumoProduto(*contexto.base),
      ppBDEPipeline1(Q_Relatorio, QStringLiteral("ppBDEPipeline1")),
      ppBDEPipeline3(Q_Devolucoes, QStringLiteral("ppBDEPipeline3")),
      ppBDETotal(Q_Total, QStringLiteral("ppBDETotal")),
      ppBDEPipeline7(Q_ResumoProduto, QStringLiteral("ppBDEPipeline7")),
      spans_(streamed ? std::make_unique<SalesBySpan>(contexto, QStringLiteral("ppBDEPipeline1"))
                      : nullptr),
      vendas_(spans_ ? static_cast<rpt::Pipeline*>(spans_.get()) : &ppBDEPipeline1) {
    Q_Relatorio.setSql(SqlConsulta(Consulta::Q_Relatorio));
    Q_Relatorio.setFetchWindow(kJanelaVendas);
    Q_Devolucoes.setSql(SqlConsulta(Consulta::Q_Devolucoes));
    Q_Total.setSql(SqlConsulta(Consulta::Q_Total));
    Q_ResumoProduto.setSql(SqlConsulta(Consulta::Q_ResumoProduto));
    montaRelatorioVenda();
    montaRelatorioDevolucao();
}

LayoutAnalitico::~LayoutAnalitico() = default;

// When streamed, the span source opens its own queries instead of Q_Relatorio.
bool LayoutAnalitico::abreVendas(const ContextoExecucao& contexto) {
    if (!spans_)
        return Layout::abreVendas(contexto);
    return spans_->open();
}

// Span queries are appended after the four fixed ones, so a run closes them too.
std::vector<db::Query*> LayoutAnalitico::consultas() {
    std::vector<db::Query*> todas{&Q_Relatorio, &Q_Devolucoes, &Q_Total, &Q_ResumoProduto};
    if (spans_)
        for (db::Query* q : spans_->queries())
            todas.push_back(q);
    return todas;
}

} // namespace report
