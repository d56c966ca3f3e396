#include "replica_connection.h"

#include "db_error.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <poll.h>

namespace db {
namespace {

struct ConninfoDeleter {
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};

constexpr int kPassoMs = 50;

QString motivoDe(PGconn* conn) {
    return conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("sem memória");
}

} // namespace

ConnPtr connectWith(const QString& conninfo, const Keywords& forced, int timeoutSeconds,
                    const std::function<bool()>& waiting) {
    char* erro = nullptr;
    std::unique_ptr<PQconninfoOption, ConninfoDeleter> opcoes(
        PQconninfoParse(conninfo.toUtf8().constData(), &erro));
    if (!opcoes) {
        const QString motivo =
            erro ? QString::fromUtf8(erro).trimmed() : QStringLiteral("sem memória");
        PQfreemem(erro);
        throw Error(QStringLiteral("Conexão da réplica inválida: %1").arg(motivo));
    }
    Keywords valores;
    for (PQconninfoOption* o = opcoes.get(); o->keyword; ++o)
        if (o->val && *o->val)
            valores.emplace_back(o->keyword, o->val);
    const auto define = [&valores](const QByteArray& chave, const QByteArray& valor) {
        for (auto& [k, v] : valores)
            if (k == chave) {
                v = valor;
                return;
            }
        valores.emplace_back(chave, valor);
    };
    int segundos = timeoutSeconds;
    for (const auto& [k, v] : valores)
        if (k == "connect_timeout")
            segundos = v.toInt();
    // libpq leaves the timeout of a connection made step by step to its caller
    define("connect_timeout", QByteArray::number(segundos));
    for (const auto& [k, v] : forced)
        define(k, v);
    define("client_encoding", "UTF8");

    std::vector<const char*> chaves, textos;
    for (const auto& [k, v] : valores) {
        chaves.push_back(k.constData());
        textos.push_back(v.constData());
    }
    chaves.push_back(nullptr);
    textos.push_back(nullptr);
    // expand_dbname 0: a forced dbname is a name, never another connection string
    ConnPtr conn(PQconnectStartParams(chaves.data(), textos.data(), 0));
    if (!conn || PQstatus(conn.get()) == CONNECTION_BAD)
        throw ConnectionLost(motivoDe(conn.get()));
    // 0 (or less) is libpq's "wait for ever"; the setting's own choice
    const QDeadlineTimer prazo = segundos > 0 ? QDeadlineTimer(qint64(segundos) * 1000)
                                              : QDeadlineTimer(QDeadlineTimer::Forever);
    PostgresPollingStatusType estado = PGRES_POLLING_WRITING;
    // the bound and the caller's turn come at every step, however a server
    // trickles its answer
    while (estado != PGRES_POLLING_OK) {
        if (estado == PGRES_POLLING_FAILED)
            throw ConnectionLost(motivoDe(conn.get()));
        if (prazo.hasExpired())
            throw ConnectionLost(QStringLiteral("sem resposta em %1 s").arg(segundos));
        if (waiting && !waiting())
            throw Cancelled(QStringLiteral("Conexão cancelada."));
        // the socket may change from one step to the next (another host, SSL refused)
        pollfd p{PQsocket(conn.get()), short(estado == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                 0};
        const int pronto = poll(&p, 1, kPassoMs);
        if (pronto < 0 && errno != EINTR)
            throw ConnectionLost(QString::fromUtf8(std::strerror(errno)));
        if (pronto > 0)
            estado = PQconnectPoll(conn.get());
    }
    return conn;
}

} // namespace db
