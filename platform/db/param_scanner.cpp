/*
 * Rewrites :name markers as $n in a single left-to-right pass and copies everything else verbatim.
 * The pass steps over quoted literals, identifiers, comments, dollar-quoted bodies and casts. Each
 * skipper returns the index just past its construct, and copyTo appends up to there and moves the
 * cursor.
 */
#include "param_scanner.h"

namespace db {
namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$' || c == '#';
}
bool isNameStart(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// Index just past a literal or identifier that opened at i with `quote`;
// a doubled quote is part of the text.
qsizetype skipQuoted(const QString& s, qsizetype i, QChar quote, bool backslashEscapes) {
    for (++i; i < s.size(); ++i) {
        // In an E'' string a backslash escapes the next character, so E'it\'s' does not end at the
        // middle quote.
        if (backslashEscapes && s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    // An unclosed quote runs to the end of the text.
    return s.size();
}

// $tag$ ... $tag$ bodies; returns start when s[start] does not open one.
qsizetype skipDollarQuoted(const QString& s, qsizetype start) {
    qsizetype j = start + 1;
    // A tag stops at a digit, so "$1" opens no body and its $ is copied as a single character.
    while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == '_') && !s[j].isDigit())
        ++j;
    if (j >= s.size() || s[j] != '$')
        return start;
    const QString tag = s.mid(start, j - start + 1);
    const qsizetype end = s.indexOf(tag, j + 1);
    // An unclosed body runs to the end of the text.
    return end < 0 ? s.size() : end + tag.size();
}

} // namespace

ScannedSql scanParameters(const QString& s) {
    ScannedSql out;
    out.text.reserve(s.size());
    qsizetype i = 0;
    auto copyTo = [&](qsizetype end) {
        out.text += QStringView(s).mid(i, end - i);
        i = end;
    };
    while (i < s.size()) {
        const QChar c = s[i];
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == '\'') {
            // E or e before the quote marks an escape string only when it is not the tail of a
            // longer name.
            const bool escapes =
                i > 0 && (s[i - 1] == 'E' || s[i - 1] == 'e') && (i < 2 || !isNameChar(s[i - 2]));
            copyTo(skipQuoted(s, i, c, escapes));
        } else if (c == '"') {
            copyTo(skipQuoted(s, i, c, false));
        } else if (c == '-' && next == '-') {
            const qsizetype end = s.indexOf('\n', i);
            copyTo(end < 0 ? s.size() : end);
        } else if (c == '/' && next == '*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            copyTo(end < 0 ? s.size() : end + 2);
        } else if (c == '$' && (i == 0 || !isNameChar(s[i - 1]))) {
            const qsizetype end = skipDollarQuoted(s, i);
            copyTo(end > i ? end : i + 1);
        } else if (c == ':' && next == ':') {
            copyTo(i + 2); // a cast: the type name that follows is no parameter
        } else if (c == ':' && isNameStart(next) && (i == 0 || s[i - 1] != ':')) {
            qsizetype end = i + 1;
            while (end < s.size() && isNameChar(s[end]))
                ++end;
            const QString name = s.mid(i + 1, end - i - 1).toUpper();
            qsizetype index = out.names.indexOf(name);
            if (index < 0) {
                out.names << name;
                index = out.names.size() - 1;
            }
            out.text += QLatin1Char('$') + QString::number(index + 1);
            i = end;
        } else {
            copyTo(i + 1);
        }
    }
    return out;
}

} // namespace db
