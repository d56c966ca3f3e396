#pragma once
// QueryModel: the rows of an open db::Query as a table for a grid, the one model
// every grid of the library shows a query through. Grid columns are bound to
// result columns by a list (-1 leaves a grid column empty) and titled by the
// result columns' names unless given titles of their own. Optionally one
// grid column shows the row marks as check boxes (marks live here, in memory, and
// are never written anywhere) and one result column tells active rows from inactive
// ones, drawn in red while the active filter is shown.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Query;
}

namespace lookup {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(QObject* parent = nullptr);

    // Re-reads the query (after it was opened or closed); marks start from the
    // mark column's values (1 = marked).
    void reset(const db::Query* query);
    // Grid column i shows result column columns[i]; empty: every result column in order.
    void bindColumns(std::vector<int> columns);
    // Binds grid column i to the result column named names[i] (any case).
    void bindColumns(const QStringList& names);
    // Grid column i is titled titles[i]; empty: the result column's name.
    void setTitles(QStringList titles);
    void setMarkColumn(int gridColumn, int resultColumn);
    void setActiveColumn(int resultColumn, bool filterShown);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int resultColumn(int gridColumn) const;
    QString resultName(int resultColumn) const;
    QString text(int row, int resultColumn) const;  // as the grid shows it
    QString value(int row, int resultColumn) const; // as the server wrote it
    QVariant variant(int row, int resultColumn) const;
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    bool isInactive(int row) const;

private:
    const db::Query* query_ = nullptr;
    std::vector<int> columns_;
    QStringList titles_;
    std::vector<char> marks_;
    int markGridColumn_ = -1;
    int markResultColumn_ = -1;
    int activeColumn_ = -1;
    bool activeFilterShown_ = false;
};

} // namespace lookup
