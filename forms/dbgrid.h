#pragma once
// DBGrid: the framework's database grid (a table view over a dataset). The Enter
// convention treats it apart: Enter walks its columns instead of leaving it.
#include <QTableView>

namespace forms {

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    // The next visible column of the current row; after the last, the first.
    void selectNextColumn();
};

} // namespace forms
