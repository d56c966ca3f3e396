#pragma once
// How a session's texts travel: the host chooses its connection's client
// encoding (PGCLIENTENCODING, SET client_encoding), and the server converts
// every text, ours included, to and from it. We read and write by it.
#include <libpq-fe.h>

#include <QByteArray>
#include <QString>

namespace db {

enum class ClientEncoding {
    Utf8,    // UTF8, and SQL_ASCII (no conversion: the server's own bytes)
    Latin1,  // LATIN1 (ISO 8859-1)
    Win1252, // WIN1252: LATIN1 with printable characters in 0x80-0x9F
};

// The connection's encoding as libpq last heard it (it follows every SET).
// Throws db::Error, in the user's words, for one we cannot read.
ClientEncoding clientEncodingOf(const PGconn* connection);

QString decodeText(const char* text, qsizetype length, ClientEncoding encoding);
inline QString decodeText(const char* text, ClientEncoding encoding) {
    return decodeText(text, text ? qsizetype(qstrlen(text)) : 0, encoding);
}
// A character the encoding lacks becomes '?', as the server would refuse it.
QByteArray encodeText(const QString& text, ClientEncoding encoding);

} // namespace db
