/*
 * Runs the shared lookup dialog over a caller's query. Open wraps the SQL as a sub-query with the
 * WHERE and ORDER BY markers, binds its parameters, opens it, sets up the search controls and
 * shows the dialog modally. Locate and title clicks rewrite the live query and reopen it, and each
 * reopen is followed by QueryAfterOpen so ROWID stays hidden.
 */
#include "pesquisa_global5.h"

#include "modal.h"
#include "query.h"
#include "safe_call.h"
#include "wait_cursor.h"

#include <QHeaderView>
#include <QScopeGuard>

namespace {

const QString kRowId = QStringLiteral("ROWID");

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(lookup::DatabaseAccessor database, QWidget* owner)
    : lookup::SearchDialog(std::move(database), owner, QStringLiteral("F_PesquisaGlobal5"),
                           {540, 438}, new forms::DBGrid),
      DBGrid1(static_cast<forms::DBGrid*>(grid())) {
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            app::guarded([this] { DBGrid1DblClick(); }));
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            app::guarded([this](int column) { DBGrid1TitleClick(column); }));
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, lookup::pgStyle Style,
                                  const QString& OrderField) {
    return Open(SQL, {}, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, const Parametros& parametros, int ResultField,
                                  int DefaultField, int DefaultOperator, lookup::pgStyle Style,
                                  const QString& OrderField) {
    // The guard closes the query on every way out: accept, cancel, or an error thrown by the
    // caller's SQL.
    const auto close = qScopeGuard([this] { closeQuery(); });
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") T"),
                      lookup::kWhereMarker, lookup::kOrderByMarker};
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + lookup::quoteIdentifier(OrderField.trimmed());
    db::Query& query = newQuery(lines);
    for (const auto& [nome, valor] : parametros)
        query.setParam(nome, valor);
    reopen();
    QueryAfterOpen();

    if (Style == lookup::pgWordSearch) {
        fillColumnNames();
        // Both values are 1-based: DefaultField 2 selects combo index 1, and DefaultOperator 3
        // selects index 2. MatchFixedString makes the ROWID lookup case-insensitive.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        const int rowId = ComboBox1->findText(kRowId, Qt::MatchFixedString);
        if (rowId >= 0)
            ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    setSearchable(Style == lookup::pgWordSearch);

    if (app::execModal(*this) != QDialog::Accepted)
        return {};
    // ResultField is 1-based too, so ResultField 1 reads column 0 of the current row.
    return model().variant(currentRow(), ResultField - 1);
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    // The name is upper-cased before the comparison, so rowid in any case is hidden, and every
    // other column is shown again.
    for (int c = 0; c < model().columnCount(); ++c)
        DBGrid1->setColumnHidden(c, model().resultName(c).toUpper() == kRowId);
}

void TF_PesquisaGlobal5::FormShow() {
    if (isSearchable()) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    {
        const lookup::WaitCursor hourglass;
        writeWhereLine();
        reopen();
        QueryAfterOpen();
    }
    settleRows();
}

void TF_PesquisaGlobal5::DBGrid1DblClick() {
    B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
    // The header's column is mapped to a result column before its name is read. An empty name
    // leaves the query untouched.
    const QString name = model().resultName(model().resultColumn(column));
    if (name.isEmpty())
        return;
    const lookup::WaitCursor hourglass;
    lookup::putOrderBy(liveQuery().sql(), name);
    reopen();
    QueryAfterOpen();
}
