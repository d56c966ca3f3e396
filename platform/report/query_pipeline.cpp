/*
 * Adapts a db::Query to the Pipeline interface. Each call checks first that the query is active,
 * so a closed query reads as empty: eof is true, the row is 0, there are no fields and values are
 * null.
 */
#include "query_pipeline.h"

#include "../db/query.h"
#include "field_decimal.h"

namespace rpt {

QueryPipeline::QueryPipeline(db::Query& query, QString name)
    : Pipeline(std::move(name)), query_(&query) {}

bool QueryPipeline::isActive() const {
    return query_->isActive();
}

void QueryPipeline::first() {
    if (isActive())
        query_->first();
}

void QueryPipeline::next() {
    if (isActive())
        query_->next();
}

bool QueryPipeline::eof() const {
    return !isActive() || query_->eof();
}

int QueryPipeline::recNo() const {
    return isActive() ? query_->recNo() : 0;
}

void QueryPipeline::moveTo(int row) {
    if (isActive())
        query_->moveTo(row);
}

int QueryPipeline::fieldIndex(const QString& field) const {
    return isActive() ? query_->fieldIndex(field) : -1;
}

QVariant QueryPipeline::value(int index) const {
    // Null past the end and for an index outside the query's columns.
    if (eof() || index < 0 || index >= query_->fieldCount())
        return {};
    return query_->field(index).asVariant();
}

bool QueryPipeline::isNumeric(int index) const {
    // The current row's field: its type is the column's, and reading it never
    // moves a windowed query's window.
    return isActive() && index >= 0 && index < query_->fieldCount() &&
           query_->field(index).isNumeric();
}

// Unlike isNumeric, this reads the value, so it needs a current row: past the end, it gives
// nothing.
std::optional<Decimal> QueryPipeline::decimal(int index) const {
    if (eof() || index < 0 || index >= query_->fieldCount())
        return std::nullopt;
    return decimalOf(query_->field(index));
}

} // namespace rpt
