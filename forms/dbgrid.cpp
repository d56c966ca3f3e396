/*
 * Moves the grid's current cell to the next visible column in the order shown on screen, wrapping
 * after the last column and keeping the row.
 */
#include "dbgrid.h"

#include <QHeaderView>

namespace forms {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {}

void DBGrid::selectNextColumn() {
    if (!model())
        return;
    QList<int> visible; // logical columns in the order the user sees them
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int logical = horizontalHeader()->logicalIndex(v);
        if (!isColumnHidden(logical))
            visible << logical;
    }
    if (visible.isEmpty())
        return;
    const QModelIndex current = currentIndex();
    // With no current cell, or a current column that is now hidden, at is -1, so the move lands on
    // the first visible column (row 0 when nothing is current).
    const int at = current.isValid() ? visible.indexOf(current.column()) : -1;
    const int next = at + 1 < visible.size() ? visible[at + 1] : visible.first();
    setCurrentIndex(model()->index(current.isValid() ? current.row() : 0, next));
}

} // namespace forms
