#include "layout_analitico.h"

#include "consultas.h"

namespace report {

LayoutAnalitico::LayoutAnalitico(const ContextoExecucao& contexto)
    : contexto_(contexto), Q_Relatorio(*contexto.base), Q_Devolucoes(*contexto.base),
      Q_Total(*contexto.base), Q_ResumoProduto(*contexto.base),
      ppBDEPipeline1(Q_Relatorio, QStringLiteral("ppBDEPipeline1")),
      ppBDEPipeline3(Q_Devolucoes, QStringLiteral("ppBDEPipeline3")),
      ppBDETotal(Q_Total, QStringLiteral("ppBDETotal")),
      ppBDEPipeline7(Q_ResumoProduto, QStringLiteral("ppBDEPipeline7")) {
    Q_Relatorio.setSql(SqlConsulta(Consulta::Q_Relatorio));
    Q_Relatorio.setFetchWindow(kJanelaVendas);
    Q_Devolucoes.setSql(SqlConsulta(Consulta::Q_Devolucoes));
    Q_Total.setSql(SqlConsulta(Consulta::Q_Total));
    Q_ResumoProduto.setSql(SqlConsulta(Consulta::Q_ResumoProduto));
    montaRelatorioVenda();
    montaRelatorioDevolucao();
}

LayoutAnalitico::~LayoutAnalitico() = default;

} // namespace report
