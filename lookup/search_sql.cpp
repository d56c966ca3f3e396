/*
 * Builds the SQL text of a lookup search and sort, working on the query as a list of lines.
 * whereLine turns a Search into the WHERE line and the value bound to :valor_pesquisa: Predicado
 * picks the comparison and wraps the value for LIKE, asText casts the column to text where needed,
 * and the case option wraps both sides. putWhereLine and putOrderBy then place their line after
 * its marker, using the last line that holds each marker.
 */
#include "search_sql.h"

#include "regional_settings.h"

namespace lookup {

namespace {

// Searches from the end, so the last line holding the marker wins; returns -1 when no line holds
// it.
int lastLineHolding(const QStringList& sql, const QString& marker) {
    for (int i = sql.size() - 1; i >= 0; --i)
        if (sql[i].contains(marker))
            return i;
    return -1;
}

// The column as text, when the comparison or the case option needs text.
QString asText(const QString& quoted, ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Number:
        return QStringLiteral("CAST(%1 AS text)").arg(quoted);
    case ColumnKind::DateTime:
        return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(quoted);
    case ColumnKind::Text:
        break;
    }
    return quoted;
}

// Shifts only the code units from `from` to `to` by `delta`; every other character, accented
// letters included, is kept.
QString mapAscii(QString text, char16_t from, char16_t to, int delta) {
    for (QChar& c : text)
        if (c.unicode() >= from && c.unicode() <= to)
            c = QChar(c.unicode() + delta);
    return text;
}

} // namespace

const QStringList& operatorNames() {
    static const QStringList names = {
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return names;
}

// Example: "Iniciado" with " ab " gives "LIKE :valor_pesquisa" and "ab%"; "<=" with "12" gives "<=
// :valor_pesquisa" and "12"; a name missing from operatorNames falls back to "=".
Predicate Predicado(const QString& operador, const QString& valor) {
    const QString parameter = QLatin1Char(':') + kSearchParameter;
    const QString value = valor.trimmed();
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + parameter, value + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + parameter, QLatin1Char('%') + value};
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + parameter, QLatin1Char('%') + value + QLatin1Char('%')};
    if (!operatorNames().contains(operador))
        return {QStringLiteral("= ") + parameter, value}; // the list offers nothing else
    return {operador + QLatin1Char(' ') + parameter, value};
}

WhereLine whereLine(const Search& search) {
    // The grid shows numbers with the library's decimal comma; the server writes
    // and reads them with a point.
    QString typed = search.text;
    // With a comma decimal point in the locale, "3,5" becomes "3.5" here, before Predicado trims
    // or wraps it.
    if (search.kind == ColumnKind::Number)
        typed.replace(i18n::locale().decimalPoint(), QStringLiteral("."));
    const Predicate predicate = Predicado(search.operatorName, typed);
    const bool like = predicate.comparison.startsWith(QLatin1String("LIKE"));
    const QString column = quoteIdentifier(search.column);
    // Only LIKE needs the column as text; "=", "<" and the others compare the column as it is,
    // unless a case option below wraps it.
    QString expression = like ? asText(column, search.kind) : column;
    QString value = predicate.value;
    switch (search.caseOption) {
    case CaseOption::Upper:
        // Example: column Nome, "Contendo", Upper, "ab" gives `WHERE Upper("Nome") LIKE
        // :valor_pesquisa` with the value "%AB%".
        expression = QStringLiteral("Upper(%1)").arg(asText(column, search.kind));
        value = asciiUpper(value);
        break;
    case CaseOption::Lower:
        expression = QStringLiteral("Lower(%1)").arg(asText(column, search.kind));
        value = asciiLower(value);
        break;
    case CaseOption::Identical:
        break;
    }
    return {QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + predicate.comparison, value};
}

QString quoteIdentifier(const QString& name) {
    QString inner = name;
    // Example: a"b becomes "a""b", so a quote inside the name cannot end the identifier.
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString asciiUpper(QString text) {
    return mapAscii(std::move(text), u'a', u'z', 'A' - 'a');
}

QString asciiLower(QString text) {
    return mapAscii(std::move(text), u'A', u'Z', 'a' - 'A');
}

void putWhereLine(QStringList& sql, const QString& where) {
    const int whereAt = lastLineHolding(sql, kWhereMarker);
    const int orderAt = lastLineHolding(sql, kOrderByMarker);
    // Trace: [SELECT, WHERE marker, old WHERE, ORDER marker, ORDER BY] gives from 1, to 3. The two
    // WHERE lines go, and the marker and the new line are put back before the ORDER BY marker.
    // With neither marker both bounds are the size, so the lines are appended. With only an ORDER
    // BY marker nothing is erased, and the lines go just above it.
    const int from = whereAt >= 0 ? whereAt : (orderAt >= 0 ? orderAt : sql.size());
    const int to = orderAt > from ? orderAt : (orderAt >= 0 ? from : sql.size());
    sql.erase(sql.begin() + from, sql.begin() + to);
    sql.insert(from, where);
    // Inserted second at the same index, so the marker ends up above the WHERE line.
    sql.insert(from, kWhereMarker);
}

void putOrderBy(QStringList& sql, const QString& column) {
    const int orderAt = lastLineHolding(sql, kOrderByMarker);
    // Everything from the marker on is dropped, so a sort added earlier is replaced rather than
    // stacked.
    if (orderAt >= 0)
        sql.erase(sql.begin() + orderAt, sql.end());
    sql << kOrderByMarker << QStringLiteral("ORDER BY ") + quoteIdentifier(column);
}

} // namespace lookup
