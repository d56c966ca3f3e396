#pragma once
// SearchDialog: what the two lookup dialogs share. The toolbar, the search panel
// Panel1 (ComboBox1 columns, ComboBox2 operators, Word_Search, the case options), the
// menus and keys, the query on the shared connection, and the steps of a search:
// write the WHERE line from the panel, open again, then settle on the rows found
// (none: an empty grid that says so; one: confirmed at once; more: back on the first row and a
// silent abort, so nothing that follows in the same keystroke runs).
//
// Keys (seen before the controls): Enter in Word_Search searches (PopupMenu2's
// "Localizar"), Enter anywhere else confirms, F3 searches while the dialog is
// searchable, Esc cancels.
#include "lookup_toolbar.h"
#include "query_model.h"
#include "search_sql.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace db {
class Database;
class Query;
} // namespace db

namespace lookup {

// How a dialog reaches the shared connection ("Data_Base"), which may not exist
// yet when the dialog is created.
using DatabaseAccessor = std::function<db::Database&()>;

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    ~SearchDialog() override;

    const db::Query* query() const { return query_.get(); } // while Open runs
    QTableView* grid() const { return grid_; }
    QueryModel& model() const { return *model_; }
    int currentRow() const;
    bool isSearchable() const { return searchable_; }

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QToolButton* B_Tabela;
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QMenu* PopupMenu1;
    QAction* Localizar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Pesquisar1;

protected:
    SearchDialog(DatabaseAccessor database, QWidget* owner, const QString& name, QSize clientSize,
                 QTableView* grid);

    QVBoxLayout* layoutBelowGrid() const { return below_; }
    QVBoxLayout* caseColumn() const { return caseColumn_; }

    virtual void B_LocalizaClick() = 0;
    virtual void FormShow() = 0;
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    void Pesquisar1Click();
    void Localizar1Click();
    void OK1Click();
    void Cancela1Click();
    void Word_SearchChange();

    // --- steps -----------------------------------------------------------------
    db::Query& newQuery(const QStringList& lines); // replaces the query, not yet open
    db::Query& liveQuery() { return *query_; }
    void closeQuery();
    void reopen();         // close, open, refill the grid, cursor on the first row
    void writeWhereLine(); // the panel's search into the text, its value bound
    void settleRows();     // none / one confirms / more: first row and abort
    void setCurrentRow(int row);
    void setSearchable(bool searchable); // the dialog's tag: F3 and "&Localizar" work
    void fillColumnNames();              // ComboBox1 := the result's column names
    void showEvent(QShowEvent* event) override;

private:
    bool keyPress(QKeyEvent& key);
    CaseOption caseOption() const;

    DatabaseAccessor database_;
    std::unique_ptr<db::Query> query_;
    QHash<QString, ColumnKind> kinds_; // of the columns last opened, for the WHERE line
    QueryModel* model_;
    QTableView* grid_;
    QLabel* semRegistros_; // "no rows", over an empty grid
    QVBoxLayout* below_;
    QVBoxLayout* caseColumn_;
    bool searchable_ = false;
};

} // namespace lookup
