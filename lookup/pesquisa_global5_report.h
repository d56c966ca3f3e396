#pragma once
// TF_PesquisaGlobal5Report: the lookup dialog for callers that may need several rows
// or an active/inactive filter. It searches like TF_PesquisaGlobal5, shows the rows
// in cxGrid1 with an optional check-box column for marking them, takes its arguments
// from parametrosPesquisa and returns a list of texts. One shared instance
// (F_PesquisaGlobal5Report); its parameters go back to their defaults after every
// use, so each caller sets them again before each Open.
//
// Multiple selection: the caller's SQL returns first a numeric column SEL holding 0;
// the dialog keeps the user's marks in memory (nothing is written to the database)
// and every new search discards them.
// Active filter: a column (nomeCampoAtivo, or ATIVO when the SQL mentions it
// anywhere) tells active rows (1) from inactive ones; "Ativos"/"Inativos" choose
// which are listed, inactive rows are drawn in red.
#include "search_dialog.h"

#include <QCheckBox>
#include <QToolButton>
#include <functional>
#include <optional>

struct TParametrosPesquisa {
    QString Sql;             // the caller's SELECT, used as the sub-query T
    int ResultField = 1;     // single: 1-based column; multiple: 0-based (SEL is 0)
    int DefaultField = 2;    // 1-based among the searchable columns
    int DefaultOperator = 3; // 1-based in the operator list: "Contendo"
    QString nomeCampoAtivo;  // upper case; empty: no active/inactive filter
    lookup::pgStyle Style = lookup::pgWordSearch; // not consulted: the panel is always shown
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public lookup::SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(lookup::DatabaseAccessor database, QWidget* owner = nullptr);

    // Shows the dialog modally (its first search runs as it opens; exactly one row
    // returns at once). On OK: multiple selection, the ResultField values of the
    // marked rows in row order (of the only row when there is one, marked or not);
    // single selection, the ResultField value of the current row. Nothing on cancel,
    // and nothing, without a message, when anything fails inside (the caller's SQL,
    // more columns than the grid's nine). The list may be empty in multiple mode.
    std::optional<QStringList> Open();

    TParametrosPesquisa parametrosPesquisa;

    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QTableView* cxGrid1;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;

    // Grid columns: 0 the check boxes (grdColunSelecionado), 1 to 9 data, 10 the
    // active column (grdAtivo, never shown).
    static constexpr int kMarkColumn = 0;
    static constexpr int kDataColumns = 9;
    static constexpr int kActiveColumn = 10;

protected:
    void B_LocalizaClick() override;
    void FormShow() override;
    void done(int result) override; // closing without OK resets the parameters
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void cxGrid1CellClick(const QModelIndex& index);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

private:
    void ReiniciaParametros();
    void MontaConsulta();
    void bindGrid(bool multiple);
    void markEveryRow(const std::function<bool(bool)>& mark);
    QStringList chosenValues() const;

    bool activeFilterShown_ = false;
};
