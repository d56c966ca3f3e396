#pragma once
// A value bound to a parameter, typed the way the server should read it.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace db {

enum class SqlType {
    Unknown,  // no type sent: the server infers it from the context (text against a numeric column)
    Number,   // NUMERIC
    Text,     // sent untyped as well, so a text compared with a number converts like a literal
    DateTime, // timestamp without time zone
    Bytes,    // bytea
    NumberArray, // NUMERIC[]: a list of codes in one parameter, matched with "= any(...)"
};

struct SqlValue {
    SqlType type = SqlType::Unknown;
    bool isNull = true;
    QByteArray wire; // wire text (UTF-8); for Bytes the raw bytes

    static SqlValue null(SqlType type = SqlType::Unknown);
    static SqlValue number(double value);
    static SqlValue number(qint64 value);
    // An exact decimal as the server wrote it ("1234.5600"); no float round trip.
    static SqlValue numeric(const QString& decimalText);
    // An empty text is NULL, as the ERP's database has always treated it.
    static SqlValue text(const QString& value);
    static SqlValue dateTime(const QDateTime& value);
    // A day at 00:00, even where the process's zone skips that hour.
    static SqlValue date(const QDate& value);
    static SqlValue bytes(const QByteArray& value);
    // Whole numbers as one array; an empty list is an empty array, never NULL,
    // so "= any(...)" matches nothing rather than giving null.
    static SqlValue numbers(const QList<qint64>& values);
    // From a QVariant: numbers, text, date/date-time, bytes; invalid or null gives NULL.
    static SqlValue fromVariant(const QVariant& value);
};

} // namespace db
