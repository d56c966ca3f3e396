/*
 * Adapts an open db::Query to a Qt table model. The columns_ list maps grid columns to result
 * columns, and an empty list means every result column in order. marks_ holds one flag per row and
 * is rebuilt on each reset. data serves a check state for the mark column, display text with the
 * locale's decimal point, and red or black text depending on the active column. The owner
 * configures the column bindings and calls reset after opening the query; because query_ is a raw
 * pointer, reset(nullptr) must be called before the query is destroyed.
 */
#include "query_model.h"

#include "query.h"
#include "regional_settings.h"

#include <QBrush>

namespace lookup {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::reset(const db::Query* query) {
    beginResetModel();
    // A closed query is treated as none, so the model shows zero rows. rowCount depends on query_,
    // so the marks are sized only after it is set.
    query_ = query && query->isActive() ? query : nullptr;
    marks_.assign(rowCount(), 0);
    if (markResultColumn_ >= 0)
        for (int r = 0; r < rowCount(); ++r)
            marks_[r] = value(r, markResultColumn_) == QLatin1String("1");
    endResetModel();
}

void QueryModel::bindColumns(std::vector<int> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

// Names are resolved against the current query; with no query, every grid column is left unbound
// (-1).
void QueryModel::bindColumns(const QStringList& names) {
    std::vector<int> columns;
    for (const QString& name : names)
        columns.push_back(query_ ? query_->fieldIndex(name) : -1);
    bindColumns(std::move(columns));
}

void QueryModel::setTitles(QStringList titles) {
    titles_ = std::move(titles);
    // With no columns the range becomes 0–0 rather than 0 to -1.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

void QueryModel::setMarkColumn(int gridColumn, int resultColumn) {
    markGridColumn_ = gridColumn;
    markResultColumn_ = resultColumn;
}

void QueryModel::setActiveColumn(int resultColumn, bool filterShown) {
    activeColumn_ = resultColumn;
    activeFilterShown_ = filterShown;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !query_ ? 0 : query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    if (!columns_.empty())
        return int(columns_.size());
    return query_ ? query_->fieldCount() : 0;
}

int QueryModel::resultColumn(int gridColumn) const {
    // With no binding list, grid and result columns are the same.
    if (columns_.empty())
        return query_ && gridColumn < query_->fieldCount() ? gridColumn : -1;
    return gridColumn >= 0 && gridColumn < int(columns_.size()) ? columns_[gridColumn] : -1;
}

QString QueryModel::resultName(int resultColumn) const {
    return query_ && resultColumn >= 0 && resultColumn < query_->fieldCount()
               ? query_->fieldName(resultColumn)
               : QString();
}

QString QueryModel::value(int row, int resultColumn) const {
    if (!query_ || resultColumn < 0 || resultColumn >= query_->fieldCount() || row < 0 ||
        row >= query_->recordCount())
        return {};
    return query_->fieldAt(row, resultColumn).asString();
}

QString QueryModel::text(int row, int resultColumn) const {
    QString shown = value(row, resultColumn);
    // For numeric fields "12.5" becomes "12,5" under a comma locale. query_ is non-null here,
    // because value returns empty text without a query.
    if (!shown.isEmpty() && query_->fieldAt(row, resultColumn).isNumeric())
        shown.replace(QLatin1Char('.'), i18n::locale().decimalPoint());
    return shown;
}

QVariant QueryModel::variant(int row, int resultColumn) const {
    if (!query_ || resultColumn < 0 || resultColumn >= query_->fieldCount() || row < 0 ||
        row >= query_->recordCount())
        return {};
    return query_->fieldAt(row, resultColumn).asVariant();
}

bool QueryModel::isMarked(int row) const {
    return row >= 0 && row < int(marks_.size()) && marks_[row];
}

void QueryModel::setMarked(int row, bool marked) {
    // Setting an unchanged mark emits nothing. qMax keeps the index valid when there is no mark
    // column.
    if (row < 0 || row >= int(marks_.size()) || bool(marks_[row]) == marked)
        return;
    marks_[row] = marked;
    const QModelIndex cell = index(row, qMax(markGridColumn_, 0));
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

bool QueryModel::isInactive(int row) const {
    // While the filter is shown, any value other than "1" counts as inactive, including the empty
    // value of an unbound column.
    return activeFilterShown_ && value(row, activeColumn_) != QLatin1String("1");
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !query_)
        return {};
    const int row = index.row();
    // The mark column answers only the check-state role, so it shows a bare check box and no text.
    if (index.column() == markGridColumn_) {
        if (role == Qt::CheckStateRole)
            return isMarked(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return text(row, resultColumn(index.column()));
    case Qt::ForegroundRole:
        return isInactive(row) ? QBrush(Qt::red) : QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The mark column has no title.
    if (section == markGridColumn_)
        return QString();
    if (section >= 0 && section < titles_.size())
        return titles_.at(section);
    return resultName(resultColumn(section));
}

} // namespace lookup
