/*
 * Converts text between QString and the bytes of a session's client encoding. clientEncodingOf
 * maps the name libpq reports onto one of three values, reading SQL_ASCII as UTF-8, and throws
 * Error for any other; decodeText and encodeText then convert by that value. WIN1252 is treated as
 * Latin1 plus a table for 0x80-0x9F, used in both directions.
 */
#include "client_encoding.h"

#include "db_error.h"

#include <array>
#include <cstring>

namespace db {
namespace {

// WIN1252's 0x80-0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kWin1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct Named {
    const char* name;
    ClientEncoding encoding;
};
constexpr Named kEncodings[] = {
    {"UTF8", ClientEncoding::Utf8},
    {"SQL_ASCII", ClientEncoding::Utf8},
    {"LATIN1", ClientEncoding::Latin1},
    {"WIN1252", ClientEncoding::Win1252},
};

} // namespace

ClientEncoding clientEncodingOf(const PGconn* connection) {
    // Without a connection the answer is Utf8, not an error.
    if (!connection)
        return ClientEncoding::Utf8;
    const char* name = pg_encoding_to_char(PQclientEncoding(connection));
    for (const Named& e : kEncodings)
        if (std::strcmp(name, e.name) == 0)
            return e.encoding;
    throw Error(QStringLiteral("A sessão usa a codificação de caracteres %1, que a biblioteca não "
                               "lê. Use UTF8, LATIN1 ou WIN1252 (client_encoding).")
                    .arg(QString::fromLatin1(name)));
}

QString decodeText(const char* text, qsizetype length, ClientEncoding encoding) {
    switch (encoding) {
    case ClientEncoding::Utf8:
        return QString::fromUtf8(text, length);
    case ClientEncoding::Latin1:
        return QString::fromLatin1(text, length);
    case ClientEncoding::Win1252:
        // Win1252 leaves the switch and is handled below.
        break;
    }
    // Latin1 decoding gives each byte its own QChar; only 0x80-0x9F units with a nonzero table
    // entry are replaced, so the others keep their Latin1 code.
    QString out = QString::fromLatin1(text, length);
    for (QChar& c : out)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0 && kWin1252High[c.unicode() - 0x80])
            c = QChar(kWin1252High[c.unicode() - 0x80]);
    return out;
}

QByteArray encodeText(const QString& text, ClientEncoding encoding) {
    if (encoding == ClientEncoding::Utf8)
        return text.toUtf8();
    // One byte per UTF-16 unit, so a character outside the BMP takes two bytes.
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char b = '?';
        // Below 0x80 and 0xA0-0xFF pass unchanged in both encodings; 0x80-0x9F passes only for
        // Latin1, while Win1252 searches the table and keeps '?' when nothing matches. Example:
        // U+0100 fails every test and becomes '?'.
        if (c < 0x80 || (c >= 0xA0 && c < 0x100) ||
            (c < 0x100 && encoding == ClientEncoding::Latin1))
            b = char(c);
        else if (encoding == ClientEncoding::Win1252)
            for (size_t k = 0; k < kWin1252High.size(); ++k)
                if (kWin1252High[k] && kWin1252High[k] == c)
                    b = char(0x80 + k);
        out[i] = b;
    }
    return out;
}

} // namespace db
