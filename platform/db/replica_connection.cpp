#include "replica_connection.h"

#include "db_error.h"

#include <memory>

namespace db {
namespace {

struct ConninfoDeleter {
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};

} // namespace

ConnPtr connectWith(const QString& conninfo, const Keywords& forced, int timeoutSeconds) {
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
    bool temTempo = false;
    for (const auto& [k, v] : valores)
        temTempo = temTempo || k == "connect_timeout";
    if (!temTempo)
        define("connect_timeout", QByteArray::number(timeoutSeconds));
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
    ConnPtr conn(PQconnectdbParams(chaves.data(), textos.data(), 0));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK)
        throw ConnectionLost(conn ? QString::fromUtf8(PQerrorMessage(conn.get())).trimmed()
                                  : QStringLiteral("sem memória"));
    return conn;
}

} // namespace db
