#pragma once
// Pipeline: the rows a report walks. The engine moves through them (first, next,
// eof, and back to a row it has looked past) and reads values by field name.
// Queries behind a pipeline may be closed and re-opened by band events while a
// report is generated; a closed pipeline reads as empty.
#include "decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace rpt {

class Pipeline {
public:
    explicit Pipeline(QString name = {}) : name_(std::move(name)) {}
    virtual ~Pipeline() = default;
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    const QString& name() const { return name_; }

    virtual bool isActive() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recNo() const = 0;    // zero-based current row
    virtual void moveTo(int row) = 0; // back to a row the engine has looked past
    virtual int fieldIndex(const QString& field) const = 0; // -1 when absent; any case
    virtual QVariant value(int index) const = 0;            // null past the end

    // Whether the field holds numbers, which print and sum from their exact digits.
    virtual bool isNumeric(int index) const;
    // The exact number of a field; nothing for null, past the end or not a number.
    virtual std::optional<Decimal> decimal(int index) const;

    QVariant value(const QString& field) const {
        const int i = fieldIndex(field);
        return i < 0 ? QVariant() : value(i);
    }
    // A number for sums and band events: null, absent or past the end reads as 0.
    double number(const QString& field) const { return value(field).toDouble(); }
    Decimal amount(const QString& field) const {
        const int i = fieldIndex(field);
        return i < 0 ? Decimal() : decimal(i).value_or(Decimal());
    }

private:
    QString name_;
};

} // namespace rpt
