#pragma once
// Column grid: the columns of a tabular report written once, as data (caption
// lines, left edge, width, the detail field and its display format). The detail
// band, every total row and the captions are laid out from it, so a column
// moves in one place.
#include "band.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace rpt {

struct GridColumn {
    QStringList caption; // printed top to bottom
    double left = 0;     // mm
    double width = 0;
    QString field;  // the detail field; it names the column
    QString format; // the detail field's display format
};

// What one row prints in a column of the grid.
struct GridCell {
    QString column;                     // the grid column, by its detail field
    QString field = {};                 // printed there; empty: the column's own field
    std::optional<QString> format = {}; // nothing: the column's format ("" for none)
    std::optional<FontSpec> font = {};  // nothing: the row's font
};

// A number the engine works out over the rows of a report, in a column.
struct GridAggregate {
    QString column;
    QString field;
    Variable::Calc calc = Variable::Calc::Sum;
    std::optional<QString> format = {}; // nothing: the column's format
};

class ColumnGrid {
public:
    explicit ColumnGrid(std::vector<GridColumn> columns);

    const std::vector<GridColumn>& columns() const { return columns_; }
    // Throws std::out_of_range for a field that names no column.
    const GridColumn& column(const QString& field) const;

    // The captions of every column but those in `skip`, each line a label of
    // `lineHeight`; a column's lines sit on the last of `lines` lines, and a
    // short rule is drawn under each caption. Labels are named prefix + field
    // + line number. Without `rules`, no rule is drawn (the band draws its own).
    void addCaptions(Band& band, double top, int lines, double lineHeight, const FontSpec& font,
                     const QString& prefix, const QStringList& skip = {}, bool rules = true) const;

    // One right-aligned data field per cell, named prefix + field printed.
    std::vector<DBText*> addRow(Band& band, double top, double height, Pipeline* pipeline,
                                const FontSpec& font, const QString& prefix,
                                const std::vector<GridCell>& cells) const;

    // One right-aligned variable per aggregate, named prefix + field, reset
    // with `reset` (null: when its report starts).
    std::vector<Variable*> addAggregates(Band& band, double top, double height,
                                         const FontSpec& font, const QString& prefix, Group* reset,
                                         const std::vector<GridAggregate>& aggregates) const;

    // A variable in a column, right-aligned, with the column's format unless given.
    Variable& addVariable(Band& band, const QString& column, const QString& name, double top,
                          double height, const FontSpec& font,
                          std::optional<QString> format = std::nullopt) const;

private:
    std::vector<GridColumn> columns_;
};

} // namespace rpt
