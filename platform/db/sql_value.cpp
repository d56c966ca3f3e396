#include "sql_value.h"

#include <charconv>
#include <cmath>

namespace db {

SqlValue SqlValue::null(SqlType type) {
    return SqlValue{type, true, {}};
}

SqlValue SqlValue::number(double value) {
    if (!std::isfinite(value))
        return null(SqlType::Number);
    // Shortest text that reads back as the same double: 0.1 stays "0.1".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return SqlValue{SqlType::Number, false, QByteArray(buf, int(res.ptr - buf))};
}

SqlValue SqlValue::number(qint64 value) {
    return SqlValue{SqlType::Number, false, QByteArray::number(value)};
}

SqlValue SqlValue::numeric(const QString& decimalText) {
    const QString t = decimalText.trimmed();
    if (t.isEmpty())
        return null(SqlType::Number);
    return SqlValue{SqlType::Number, false, t.toUtf8()};
}

SqlValue SqlValue::text(const QString& value) {
    if (value.isEmpty())
        return null(SqlType::Text);
    return SqlValue{SqlType::Text, false, value.toUtf8()};
}

SqlValue SqlValue::dateTime(const QDateTime& value) {
    if (!value.isValid())
        return null(SqlType::DateTime);
    return SqlValue{SqlType::DateTime, false,
                    value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8()};
}

SqlValue SqlValue::bytes(const QByteArray& value) {
    return SqlValue{SqlType::Bytes, false, value};
}

SqlValue SqlValue::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return number(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return numeric(QString::number(v.toULongLong()));
    case QMetaType::Float:
    case QMetaType::Double:
        return number(v.toDouble());
    case QMetaType::QDateTime:
        return dateTime(v.toDateTime());
    case QMetaType::QDate:
        return dateTime(v.toDate().startOfDay());
    case QMetaType::QByteArray:
        return bytes(v.toByteArray());
    case QMetaType::Bool:
        return number(qint64(v.toBool() ? 1 : 0));
    default:
        return text(v.toString());
    }
}

} // namespace db
