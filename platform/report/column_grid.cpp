/*
 * Lays out band components from the grid's columns: caption labels with optional rules, one data
 * field per row cell, and aggregate variables, each at its column's left edge and width. Rows and
 * aggregates find their columns by detail field, case-insensitively, so an unknown field throws
 * std::out_of_range.
 */
#include "column_grid.h"

#include <stdexcept>

namespace rpt {

ColumnGrid::ColumnGrid(std::vector<GridColumn> columns) : columns_(std::move(columns)) {}

const GridColumn& ColumnGrid::column(const QString& field) const {
    for (const GridColumn& c : columns_)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    throw std::out_of_range("no grid column for " + field.toStdString());
}

void ColumnGrid::addCaptions(Band& band, double top, int lines, double lineHeight,
                             const FontSpec& font, const QString& prefix, const QStringList& skip,
                             bool rules) const {
    for (const GridColumn& c : columns_) {
        // Skipped columns and columns without caption lines add neither labels nor a rule.
        if (skip.contains(c.field, Qt::CaseInsensitive) || c.caption.isEmpty())
            continue;
        const int first = std::max(0, lines - int(c.caption.size()));
        for (int i = 0; i < c.caption.size(); ++i) {
            auto& label = band.add<Label>(
                prefix + c.field + QString::number(i + 1),
                QRectF(c.left, top + (first + i) * lineHeight, c.width, lineHeight), c.caption[i]);
            label.font = font;
            label.align = Align::Center;
        }
        if (!rules)
            continue;
        // Sits just under the last caption line, inset 0.5 mm on each side, and a column narrower
        // than 1 mm gets a zero-width rule.
        auto& rule = band.add<Line>(
            prefix + c.field + QStringLiteral("_linha"),
            QRectF(c.left + 0.5, top + lines * lineHeight, std::max(0.0, c.width - 1), 0.3));
        rule.weight = 0.5;
    }
}

std::vector<DBText*> ColumnGrid::addRow(Band& band, double top, double height, Pipeline* pipeline,
                                        const FontSpec& font, const QString& prefix,
                                        const std::vector<GridCell>& cells) const {
    std::vector<DBText*> out;
    for (const GridCell& cell : cells) {
        const GridColumn& c = column(cell.column);
        // A cell may print another field in a column; the component is named after the printed
        // field, while gridColumn keeps the column's own field for exports.
        const QString field = cell.field.isEmpty() ? c.field : cell.field;
        auto& text = band.add<DBText>(prefix + field, QRectF(c.left, top, c.width, height),
                                      pipeline, field, cell.format.value_or(c.format));
        text.font = cell.font.value_or(font);
        text.align = Align::Right;
        text.gridColumn = c.field;
        out.push_back(&text);
    }
    return out;
}

std::vector<Variable*>
ColumnGrid::addAggregates(Band& band, double top, double height, const FontSpec& font,
                          const QString& prefix, Group* reset,
                          const std::vector<GridAggregate>& aggregates) const {
    std::vector<Variable*> out;
    for (const GridAggregate& a : aggregates) {
        Variable& v = addVariable(band, a.column, prefix + a.field, top, height, font, a.format);
        v.calc = a.calc;
        v.field = a.field;
        v.resetGroup = reset;
        out.push_back(&v);
    }
    return out;
}

Variable& ColumnGrid::addVariable(Band& band, const QString& columnField, const QString& name,
                                  double top, double height, const FontSpec& font,
                                  std::optional<QString> format) const {
    const GridColumn& c = column(columnField);
    auto& v =
        band.add<Variable>(name, QRectF(c.left, top, c.width, height), format.value_or(c.format));
    v.font = font;
    v.align = Align::Right;
    v.gridColumn = c.field;
    return v;
}

} // namespace rpt
