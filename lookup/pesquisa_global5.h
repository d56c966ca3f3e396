#pragma once
// TF_PesquisaGlobal5: the single-selection lookup dialog. Lists the rows of the
// caller's SELECT (wrapped as a sub-query) in DBGrid1, lets the user narrow them by
// one column and sort them by a title click, and returns one column of the row
// chosen. One shared instance (F_PesquisaGlobal5) serves every caller, so the search
// text, the case option and the window size stay from one use to the next.
#include "dbgrid.h"
#include "search_dialog.h"
#include "sql_value.h"

#include <QVariant>
#include <utility>
#include <vector>

class TF_PesquisaGlobal5 : public lookup::SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(lookup::DatabaseAccessor database, QWidget* owner = nullptr);

    // Shows the rows of `SQL` modally. ResultField: 1-based column returned;
    // DefaultField: 1-based column offered for the search; DefaultOperator: 1-based
    // in the operator list (1 "Iniciado", 3 "Contendo"); OrderField: a column to
    // order by, or empty. Returns the value of the confirmed row (a null QVariant on
    // cancel or when the grid has no row). A column named ROWID is never shown.
    // Errors of the caller's SQL are thrown to the caller.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  lookup::pgStyle Style, const QString& OrderField);

    // The same for a text that declares parameters (":name"): each gets its value
    // bound, so values the user typed elsewhere never become part of the text.
    using Parametros = std::vector<std::pair<QString, db::SqlValue>>;
    QVariant Open(const QString& SQL, const Parametros& parametros, int ResultField,
                  int DefaultField, int DefaultOperator, lookup::pgStyle Style,
                  const QString& OrderField);

    forms::DBGrid* DBGrid1;

protected:
    void B_LocalizaClick() override;
    void FormShow() override;
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void QueryAfterOpen();
};
