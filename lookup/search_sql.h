#pragma once
// The SQL side of the lookup dialogs' search and sort: the query text is a list of
// lines in which two comment markers keep the place of the WHERE line and of the
// ORDER BY line, so each can be replaced without touching the caller's SQL.
//
// The search value never becomes part of the text: the WHERE line compares with the
// parameter :valor_pesquisa. Column names are written in double quotes with inner
// quotes doubled. PostgreSQL compares a number with text, and applies Upper/Lower,
// only to text, so the column is converted to text wherever the operator (LIKE) or
// the case option needs it: numbers as the server writes them, dates as dd/mm/yyyy.
// With "Idêntico" and a comparison operator the column stays as it is and the server
// reads the value as the column's type, so "<" and ">" compare numbers as numbers;
// with "Maiúsculas"/"Minúsculas" they compare the texts ("9" > "10").
#include <QString>
#include <QStringList>

namespace lookup {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
inline const QString kSearchParameter = QStringLiteral("valor_pesquisa");

// "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>", in this order.
const QStringList& operatorNames();

enum class CaseOption { Upper, Lower, Identical }; // "&Maiúsculas", "Mi&núsculas", "&Idêntico"
enum class ColumnKind { Text, Number, DateTime };

// The comparison and the value bound to its parameter, for a trimmed search text.
struct Predicate {
    QString comparison; // "LIKE :valor_pesquisa", "<= :valor_pesquisa", ...
    QString value;      // "ab%", "%ab", "%ab%" or the text itself
};
Predicate Predicado(const QString& operador, const QString& valor);

struct Search {
    QString column;
    ColumnKind kind = ColumnKind::Text;
    QString operatorName = QStringLiteral("Contendo");
    CaseOption caseOption = CaseOption::Upper;
    QString text; // as typed
};

struct WhereLine {
    QString line;  // "WHERE Upper(...) LIKE :valor_pesquisa"
    QString value; // the parameter's value
};
WhereLine whereLine(const Search& search);

QString quoteIdentifier(const QString& name);

// Only the letters a to z change case; accented letters stay as typed.
QString asciiUpper(QString text);
QString asciiLower(QString text);

// Replaces whatever lies between the WHERE marker and the ORDER BY marker (the
// last line holding each) with the marker and `where`.
void putWhereLine(QStringList& sql, const QString& where);
// Drops the ORDER BY marker's line and everything after it, then adds the marker
// and "ORDER BY <column>".
void putOrderBy(QStringList& sql, const QString& column);

} // namespace lookup
