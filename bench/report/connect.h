#pragma once
// The bench's own connection to the database named by a DSN.
#include "pg_handles.h"

#include <QString>

#include <cstdio>

// Null, with the server's message on stderr, when it cannot connect.
inline db::ConnPtr connectOrSay(const QString& dsn) {
    db::ConnPtr conn(PQconnectdb(dsn.toUtf8().constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(conn.get()));
        return nullptr;
    }
    return conn;
}
