/*
 * Opens the host's libpq connection and prepares its session. Every statement goes through
 * executa, which binds text parameters and turns any result other than command or tuples OK into
 * std::runtime_error with the server's message.
 */
#include "sessao_host.h"

#include <QByteArrayList>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

Conexao conectaHost(const QString& conninfo) {
    Conexao c(PQconnectdb(conninfo.toUtf8().constData()));
    // A null PGconn only comes from an allocation failure; any other failed connection still
    // yields an object whose message is reported.
    if (!c || PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(c ? PQerrorMessage(c.get()) : "sem memória");
    executa(c.get(), "set client_encoding to 'UTF8'");
    return c;
}

void executa(PGconn* conn, const char* sql, const QStringList& parametros) {
    // The UTF-8 byte arrays stay alive in valores for the whole call, because ponteiros only
    // points into them.
    QByteArrayList valores;
    for (const QString& p : parametros)
        valores << p.toUtf8();
    std::vector<const char*> ponteiros;
    for (const QByteArray& v : valores)
        ponteiros.push_back(v.constData());
    // Null types, lengths and formats send every parameter as text for the server to type. The
    // unique_ptr clears the result even when the status check throws.
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexecParams(conn, sql, int(ponteiros.size()),
                                                                 nullptr, ponteiros.data(), nullptr,
                                                                 nullptr, 0),
                                                    &PQclear);
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
}

void preparaSessao(PGconn* conn, int idioma, int empresa) {
    executa(conn, "select orbex.set_nls_parameters()");
    executa(conn, "select pkg_orbex.set_empresa($1::numeric)", {QString::number(empresa)});
    // Removing any rows already under the marker leaves only this run's parameters in the table.
    executa(conn, "delete from orbex.orbex_session where name like '*BDE*%'");

    const std::pair<const char*, QString> parametros[] = {
        {"LANGUAGE", QString::number(idioma)},
        {"DEFAULT COMPANY", QString::number(empresa)},
        {"SERVER NAME", QString::fromUtf8(PQhost(conn))},
        {"port", QString::fromUtf8(PQport(conn))},
        {"DATABASE NAME", QString::fromUtf8(PQdb(conn))},
        {"USER NAME", QString::fromUtf8(PQuser(conn))},
    };
    // ++ordem increments before use, so n_value runs from 1 to 6 in array order: LANGUAGE gets 1
    // and USER NAME gets 6.
    int ordem = 0;
    for (const auto& [nome, valor] : parametros)
        executa(
            conn,
            "insert into orbex.orbex_session (name, c_value, n_value) "
            "values ($1, $2, $3::numeric)",
            {QStringLiteral("*BDE*") + QString::fromUtf8(nome), valor, QString::number(++ordem)});
}
