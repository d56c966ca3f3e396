#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies that an
// online accounting check left for this session, in a grid with a row count, and
// printable as the report "Relação Inconsistências Contabilização". Created by
// TF_Erro::Translate for one showing and released right after it.
//
// Components: B_Imprime (after the divider ToolButton1), Q_Inconsistencia,
// DS_Inconsistencia (the grid's model), cxGrid1 with its footer, Q_Relatorio (the
// report's pipeline), Relatorio.
#include "query.h"
#include "report/query_pipeline.h"
#include "report/report.h"
#include "single_form5.h"

#include <QLabel>
#include <memory>

class QTableView;
namespace lookup {
class QueryModel;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // Closes and re-opens Q_Inconsistencia; the grid and its footer follow.
    void ReabreInconsistencias();

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    QFrame* ToolButton1;
    QToolButton* B_Imprime;
    db::Query Q_Inconsistencia;
    lookup::QueryModel* DS_Inconsistencia;
    // The control kit's grid, not a database grid: Enter leaves it for the next
    // control instead of walking its columns.
    QTableView* cxGrid1;
    QLabel* cxGrid1Rodape; // "Total:n" under the company column
    rpt::QueryPipeline Q_Relatorio;
    rpt::Report Relatorio;

protected:
    void FormCreate();
    void FormShow() override;
    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint();

private:
    void posicionaRodape();
};
