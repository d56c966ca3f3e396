/*
 * Keeps rows of values in memory behind the Pipeline cursor. addRow checks each row's width
 * against the fields, and value reads the current row, returning an empty QVariant when the row or
 * column is out of range.
 */
#include "memory_pipeline.h"

#include <stdexcept>

namespace rpt {

MemoryPipeline::MemoryPipeline(QStringList fields, QString name)
    : Pipeline(std::move(name)), fields_(std::move(fields)) {
    // With duplicate field names, the later column wins, because insert replaces the earlier
    // entry.
    for (int i = 0; i < fields_.size(); ++i)
        index_.insert(fields_[i].toUpper(), i);
}

void MemoryPipeline::addRow(std::vector<QVariant> row) {
    if (int(row.size()) != fields_.size())
        throw std::invalid_argument("MemoryPipeline: row does not match the fields");
    rows_.push_back(std::move(row));
}

void MemoryPipeline::clear() {
    rows_.clear();
    row_ = 0;
}

int MemoryPipeline::fieldIndex(const QString& field) const {
    return index_.value(field.toUpper(), -1);
}

QVariant MemoryPipeline::value(int index) const {
    if (row_ < 0 || row_ >= rowCount() || index < 0 || index >= fields_.size())
        return {};
    return rows_[row_][index];
}

} // namespace rpt
