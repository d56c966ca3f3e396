#pragma once
// MemoryPipeline: rows held in memory (tests, benchmarks, computed lists).
#include "pipeline.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace rpt {

class MemoryPipeline : public Pipeline {
public:
    explicit MemoryPipeline(QStringList fields, QString name = {});

    void addRow(std::vector<QVariant> row); // one value per field, in field order
    void clear();
    int rowCount() const { return int(rows_.size()); }
    const QStringList& fields() const { return fields_; }

    bool isActive() const override { return true; }
    void first() override { row_ = 0; }
    void next() override {
        if (row_ < rowCount())
            ++row_;
    }
    bool eof() const override { return row_ >= rowCount(); }
    int recNo() const override { return row_; }
    void moveTo(int row) override { row_ = row; }
    int fieldIndex(const QString& field) const override;
    using Pipeline::value;
    QVariant value(int index) const override;

private:
    QStringList fields_;
    QHash<QString, int> index_; // upper-case name -> column
    std::vector<std::vector<QVariant>> rows_;
    int row_ = 0;
};

} // namespace rpt
