#pragma once
// Finds the `:name` markers of a statement and rewrites them as `$n`.
// Markers inside string literals, quoted identifiers, comments, dollar-quoted
// bodies and `::` casts are left alone. Names are matched without regard to
// case: every occurrence of one name becomes the same `$n`.
#include <QString>
#include <QStringList>

namespace db {

struct ScannedSql {
    QString text;      // the statement with $1..$n in place of the markers
    QStringList names; // distinct names in order of first occurrence, upper case
};

ScannedSql scanParameters(const QString& sql);

} // namespace db
