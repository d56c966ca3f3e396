/*
 * Gives pipelines their default numeric check and exact-number reading, both from the current
 * value's QVariant type.
 */
#include "pipeline.h"

namespace rpt {

namespace {

// Integer and floating types count as numeric, as does a variant holding Decimal. Strings do not,
// even when they hold digits.
bool numericType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Decimal>();
    }
}

} // namespace

bool Pipeline::isNumeric(int index) const {
    return numericType(value(index));
}

std::optional<Decimal> Pipeline::decimal(int index) const {
    const QVariant v = value(index);
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Floats convert through fromDouble, integers are exact and strings are parsed, so a
        // string field can give a number though isNumeric says no.
        return Decimal::fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Decimal(v.toLongLong());
    case QMetaType::QString:
        return Decimal::parse(v.toString());
    default:
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return v.value<Decimal>();
        return std::nullopt;
    }
}

} // namespace rpt
