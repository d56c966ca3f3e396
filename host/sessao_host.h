#pragma once
// The host's own database session, as the ERP keeps it: opened from a libpq
// connection string (empty: the PG* environment variables), with the national
// settings and the current company set, and the connection parameters written to
// the session table for the library to pick up at DBSync.
#include <libpq-fe.h>

#include <QString>
#include <QStringList>
#include <memory>

struct FechaConexao {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Conexao = std::unique_ptr<PGconn, FechaConexao>;

// Throws std::runtime_error with libpq's message when the connection fails.
Conexao conectaHost(const QString& conninfo);

// Runs one statement with text parameters; throws with the server's message.
void executa(PGconn* conn, const char* sql, const QStringList& parametros = {});

// Sets the session's national settings and current company, then writes the
// "*BDE*" rows: LANGUAGE, DEFAULT COMPANY and the connection's own parameters
// (server, port, database, user; never a password).
void preparaSessao(PGconn* conn, int idioma, int empresa);
