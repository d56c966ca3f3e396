/*
 * Builds SqlValue parameters from Qt values: each factory picks the SqlType the server should read
 * and writes the value's wire text, while empty, invalid or non-finite inputs become a NULL of
 * that same type. fromVariant routes a QVariant to one of these factories by its type id, so the
 * NULL and text rules apply there as well.
 */
#include "sql_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace db {

SqlValue SqlValue::null(SqlType type) {
    return SqlValue{type, true, {}};
}

SqlValue SqlValue::number(double value) {
    // NaN and infinities have no NUMERIC text here, so they go as a NULL number.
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

namespace {

// ISO text the server reads alike in every DateStyle; a year before Christ as
// its number and " BC".
QByteArray isoDate(const QDate& date) {
    const int year = date.year();
    char text[32];
    // The sign is dropped from the year because beforeChrist appends the era: QDate year -1 prints
    // as "0001" and gets " BC".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year < 0 ? -year : year, date.month(),
                  date.day());
    return QByteArray(text);
}

QByteArray beforeChrist(const QDate& date) {
    return date.year() < 0 ? QByteArray(" BC") : QByteArray();
}

} // namespace

SqlValue SqlValue::dateTime(const QDateTime& value) {
    if (!value.isValid())
        return null(SqlType::DateTime);
    // The wall clock the value shows, whatever its zone: it goes to a
    // timestamp without one.
    const QTime t = value.time();
    char time[32];
    // Milliseconds are included: 9:05:03 and 7 ms gives " 09:05:03.007", the leading space
    // separating it from the date.
    std::snprintf(time, sizeof time, " %02d:%02d:%02d.%03d", t.hour(), t.minute(), t.second(),
                  t.msec());
    const QDate d = value.date();
    // The era marker goes after the time, at the very end of the text.
    return SqlValue{SqlType::DateTime, false, isoDate(d) + time + beforeChrist(d)};
}

SqlValue SqlValue::date(const QDate& value) {
    if (!value.isValid())
        return null(SqlType::DateTime);
    return SqlValue{SqlType::DateTime, false, isoDate(value) + beforeChrist(value)};
}

SqlValue SqlValue::bytes(const QByteArray& value) {
    return SqlValue{SqlType::Bytes, false, value};
}

SqlValue SqlValue::numbers(const QList<qint64>& values) {
    // Array literal text: {4,7} for two codes, {} for none.
    QByteArray wire("{");
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            wire += ',';
        wire += QByteArray::number(values[i]);
    }
    wire += '}';
    return SqlValue{SqlType::NumberArray, false, wire};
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
    // Unsigned 64-bit values above the qint64 range would not survive toLongLong, so they travel
    // as decimal text.
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return numeric(QString::number(v.toULongLong()));
    case QMetaType::Float:
    case QMetaType::Double:
        return number(v.toDouble());
    case QMetaType::QDateTime:
        return dateTime(v.toDateTime());
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QByteArray:
        return bytes(v.toByteArray());
    case QMetaType::Bool:
        // A bool is bound as the number 1 or 0.
        return number(qint64(v.toBool() ? 1 : 0));
    default:
        // Every other type goes as its string form, so an empty or unconvertible string becomes a
        // NULL text.
        return text(v.toString());
    }
}

} // namespace db
