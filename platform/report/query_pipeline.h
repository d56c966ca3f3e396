#pragma once
// QueryPipeline: a pipeline over a db::Query. It keeps only a reference, so a
// band event may close, re-bind and re-open the query while the report runs;
// the pipeline then reads the new rows. A closed query reads as empty.
#include "pipeline.h"

namespace db {
class Query;
}

namespace rpt {

class QueryPipeline : public Pipeline {
public:
    explicit QueryPipeline(db::Query& query, QString name = {});

    db::Query& query() const { return *query_; }

    bool isActive() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    int recNo() const override;
    void moveTo(int row) override;
    int fieldIndex(const QString& field) const override;
    using Pipeline::value;
    QVariant value(int index) const override;
    bool isNumeric(int index) const override;
    std::optional<Decimal> decimal(int index) const override;

private:
    db::Query* query_;
};

} // namespace rpt
