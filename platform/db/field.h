#pragma once
// Field: one value of a fetched row, converted on demand.
#include "client_encoding.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <string_view>

namespace db {

// How the session orders day and month in the date styles that write them as
// numbers (SQL, Postgres); ISO and German texts say it themselves.
enum class DateOrder { MonthFirst, DayFirst };

// The order the session's DateStyle gives, as libpq last heard it from the
// server (it follows every SET).
DateOrder dateOrderOf(const PGconn* connection);

// A date or timestamp as the server writes it in any DateStyle, BC and
// fractions of a second included; the zone a timestamptz carries is dropped,
// its wall clock kept. A calendar value: in UTC, so that no local zone's gap or
// offset shifts it. Invalid for infinity or a text that is no date.
QDateTime readServerDateTime(std::string_view text, DateOrder order);

class Field {
public:
    // `encoding`: the session's client encoding when the result came.
    Field(const PGresult* result, int row, int column, DateOrder order = DateOrder::MonthFirst,
          ClientEncoding encoding = ClientEncoding::Utf8);

    QString name() const;
    bool isNull() const;
    bool isNumeric() const; // int2/int4/int8/numeric/float4/float8
    bool isDateTime() const;

    // Text as the process shows it: numbers as the server writes them (decimal
    // point), dates "dd/MM/yyyy" plus " hh:mm:ss" when not midnight; null is "".
    QString asString() const;
    // Exact decimal text of a number as the server wrote it; "" for null.
    QString asNumericText() const;
    // The value exactly as the server wrote it (in the client encoding: for
    // text, use asString), without a copy; "" for
    // null. Valid while the query keeps its rows: in a windowed query, only
    // until the query is moved or read at another row.
    QByteArrayView serverText() const;
    double asFloat() const;       // 0 for null
    qint64 asInteger() const;     // rounded; 0 for null
    QDateTime asDateTime() const; // invalid for null; a calendar value in UTC
    QByteArray asBytes() const;   // bytea unescaped; other types their text
    // Typed value: null -> QVariant() ; integers -> qlonglong ; numeric -> double ;
    // text -> QString ; timestamp/date -> QDateTime ; bool -> bool ; bytea -> QByteArray.
    QVariant asVariant() const;

private:
    const char* raw() const;
    Oid type() const;

    const PGresult* result_;
    int row_;
    int column_;
    DateOrder order_;
    ClientEncoding encoding_;
};

} // namespace db
