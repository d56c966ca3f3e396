/*
 * Picks the server a report run reads on: the primary session, or a replica session opened to
 * match it. With a non-empty conninfo the constructor calls abreReplica. It reads the primary's
 * identity and WAL position, connects with that login, and polls until the standby has replayed
 * past the position. It then copies user, search path and company and opens a read-only
 * repeatable-read snapshot; only after all that does replica_ own the connection. A
 * ReplicaRecusada becomes origem_.motivo and base() falls back to the primary. EsperaCancelada
 * reaches the caller.
 */
#include "servidor_leitura.h"

#include "database.h"
#include "montagem_sql.h"
#include "query.h"
#include "replica_configurada.h"
#include "replica_connection.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace report {
namespace {

// Why the replica cannot serve this run; the run reads on the primary.
class ReplicaRecusada : public std::runtime_error {
public:
    // motivo_ keeps the QString as given, while what() holds its std::string conversion.
    explicit ReplicaRecusada(const QString& motivo)
        : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}
    const QString& motivo() const { return motivo_; }

private:
    QString motivo_;
};

struct SessaoPrincipal {
    QString usuarioSessao, usuario, banco, caminhoBusca, posicao;
    QString empresa; // exact decimal text; empty when none is current
};

// Reads one row on the primary; the fields fill SessaoPrincipal's members in their declaration
// order.
SessaoPrincipal lePrincipal(db::Database& principal) {
    db::Query q(principal);
    q.setSql(MontaSql(QStringLiteral("sessao_principal")));
    q.open();
    return {q.field(QStringLiteral("usuario_sessao")).asString(),
            q.field(QStringLiteral("usuario")).asString(),
            q.field(QStringLiteral("banco")).asString(),
            q.field(QStringLiteral("caminho_busca")).asString(),
            q.field(QStringLiteral("posicao")).asString(),
            q.field(QStringLiteral("empresa")).asNumericText()};
}

// The pause between two polls of the replica's catch-up state.
constexpr std::chrono::milliseconds kIntervalo{50};
// As long as a statement runs before its wait shows: a healthy replica connects
// well within it.
constexpr std::chrono::milliseconds kMostraEsperaApos{300};

} // namespace

// Three cases: read on the replica (with the replay moment when known), read on the primary
// because a set replica was refused (with the reason), or no replica set, which gives empty text.
QString OrigemDados::descricao() const {
    if (replica)
        return dadosDe.isValid()
                   ? QStringLiteral("Lido na réplica %1; dados de %2.")
                         .arg(servidor,
                              dadosDe.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
                   : QStringLiteral("Lido na réplica %1.").arg(servidor);
    if (replicaDefinida)
        return QStringLiteral("Lido no servidor principal: %1.").arg(motivo);
    return {};
}

EsperaCancelada::EsperaCancelada() : std::runtime_error("A espera pela réplica foi cancelada.") {}

ServidorLeitura::ServidorLeitura(db::Database& principal) : principal_(&principal) {}

ServidorLeitura::ServidorLeitura(db::Database& principal, const QString& conninfo,
                                 const std::function<bool()>& aguardando,
                                 std::chrono::milliseconds espera)
    : principal_(&principal) {
    // Blank conninfo means no replica is set: replicaDefinida stays false and descricao() returns
    // empty.
    if (conninfo.trimmed().isEmpty())
        return;
    // Set before trying, so a refusal still reports the primary with its reason.
    origem_.replicaDefinida = true;
    // Only ReplicaRecusada is caught; EsperaCancelada leaves the constructor, so no object is
    // made.
    try {
        abreReplica(conninfo, aguardando, espera);
        origem_.replica = true;
    } catch (const ReplicaRecusada& r) {
        // Keeps base() on the primary after a refusal.
        replica_.reset();
        origem_.motivo = r.motivo();
    }
}

ServidorLeitura::~ServidorLeitura() = default;

std::unique_ptr<ServidorLeitura> ServidorLeitura::semReplica(db::Database& principal,
                                                             const QString& motivo) {
    // Uses new because the one-argument constructor is private.
    std::unique_ptr<ServidorLeitura> s(new ServidorLeitura(principal));
    s->origem_.replicaDefinida = true;
    s->origem_.motivo = motivo;
    return s;
}

db::Database& ServidorLeitura::base() const {
    // The replica once it is fully opened, else the host's session.
    return replica_ ? *replica_ : *principal_;
}

void ServidorLeitura::abreReplica(const QString& conninfo, const std::function<bool()>& aguardando,
                                  std::chrono::milliseconds espera) {
    // Started before reading the primary and connecting, so time spent there counts against the
    // catch-up loop's deadline.
    const QDeadlineTimer prazo(espera);
    // The host's session errors as it always does, in the run that follows.
    SessaoPrincipal s;
    try {
        s = lePrincipal(*principal_);
    } catch (const db::Error& e) {
        throw ReplicaRecusada(
            QStringLiteral("a posição do servidor principal não pôde ser lida (%1)")
                .arg(e.message()));
    }

    // The replica login takes the primary session's user and database.
    db::Keywords identidade{{"user", s.usuarioSessao.toUtf8()},
                            {"dbname", s.banco.toUtf8()},
                            {"application_name", "demonstrativo"}};
    // Reuses the primary's password only when libpq reports a non-empty one.
    if (const char* senha = PQpass(principal_->handle()); senha && *senha)
        identidade.emplace_back("password", senha);
    // Connect timeout in whole seconds, rounded up, at least 1: 5000 ms gives 5, 1500 ms gives 2,
    // 200 ms gives 1.
    const int segundos = std::max<int>(1, int((espera.count() + 999) / 1000));
    auto replica = std::make_unique<db::Database>(QStringLiteral("Replica"));
    // A replica that answers at once shows no wait; one that does not (down,
    // or accepting and never speaking) waits with the window and its cancel.
    QElapsedTimer conectando;
    conectando.start();
    const auto aguardaConexao = [&] {
        // For the first 300 ms it keeps waiting without asking. After that, with no callback it
        // keeps waiting; otherwise the callback's false cancels.
        return conectando.elapsed() < kMostraEsperaApos.count() || !aguardando || aguardando();
    };
    try {
        replica->adopt(db::connectWith(conninfo, identidade, segundos, aguardaConexao));
    } catch (const db::Cancelled&) {
        // A cancelled connect becomes EsperaCancelada, which the constructor lets through.
        throw EsperaCancelada();
    } catch (const db::Error& e) {
        throw ReplicaRecusada(QStringLiteral("a réplica não respondeu (%1)").arg(e.message()));
    }
    // Host name as libpq reports it, shown by descricao().
    origem_.servidor = QString::fromUtf8(PQhost(replica->handle()));

    try {
        db::Query estado(*replica);
        estado.setSql(MontaSql(QStringLiteral("estado_replica")));
        estado.setText(QStringLiteral("posicao"), s.posicao);
        // Each pass reopens the query for a fresh reading. A server that is not a standby is
        // refused at once; a caught-up one leaves the loop. Otherwise it is refused past the
        // deadline, the callback may cancel, and it sleeps 50 ms.
        for (;;) {
            estado.close();
            estado.open();
            if (!estado.field(QStringLiteral("em_recuperacao")).asVariant().toBool())
                throw ReplicaRecusada(
                    QStringLiteral("o servidor indicado como réplica não é um servidor em espera"));
            if (estado.field(QStringLiteral("alcancou")).asVariant().toBool())
                break;
            // Seconds with up to three significant digits: 5000 ms shows as 5, 2500 ms as 2.5.
            if (prazo.hasExpired())
                throw ReplicaRecusada(
                    QStringLiteral("a réplica não alcançou o servidor principal em %1 s")
                        .arg(double(espera.count()) / 1000, 0, 'g', 3));
            if (aguardando && !aguardando())
                throw EsperaCancelada();
            QThread::msleep(kIntervalo.count());
        }
        estado.close();

        db::Query identidadeSql(*replica);
        identidadeSql.setSql(MontaSql(QStringLiteral("identidade_replica")));
        identidadeSql.setText(QStringLiteral("usuario"), s.usuario);
        identidadeSql.setText(QStringLiteral("caminho_busca"), s.caminhoBusca);
        identidadeSql.setText(QStringLiteral("empresa"), s.empresa);
        identidadeSql.open();
        identidadeSql.close();
        // Begun after the identity settings and before momento, so every later read on the replica
        // sees one read-only snapshot.
        replica->executeSimple(
            QStringLiteral("start transaction isolation level repeatable read, read only"));
        db::Query momento(*replica);
        momento.setSql(MontaSql(QStringLiteral("momento_replica")));
        momento.open();
        const db::Field dadosDe = momento.field(QStringLiteral("dados_de"));
        // dados_de comes as seconds in text, possibly fractional: 12.5 gives 12500 ms, taken as
        // UTC.
        if (!dadosDe.isNull())
            origem_.dadosDe = QDateTime::fromMSecsSinceEpoch(
                qint64(dadosDe.asString().toDouble() * 1000), Qt::UTC);
    } catch (const db::Error& e) {
        // Any database error after connecting refuses the replica, and the local connection is
        // dropped with it.
        throw ReplicaRecusada(QStringLiteral("a réplica recusou a sessão (%1)").arg(e.message()));
    }
    // Only a session that passed every step becomes replica_, so naReplica() is true only for it.
    replica_ = std::move(replica);
}

std::unique_ptr<ServidorLeitura> EscolheServidor(db::Database& principal,
                                                 const std::optional<QString>& conninfo,
                                                 const std::function<bool()>& aguardando) {
    // An explicit conninfo wins even when empty, which reads on the primary with nothing said.
    if (conninfo)
        return std::make_unique<ServidorLeitura>(principal, *conninfo, aguardando);
    const ReplicaConfigurada configurada = LeReplicaConfigurada();
    // A setting that could not be read still gives a server: the primary, with the error as the
    // reason.
    if (!configurada.erro.isEmpty())
        return ServidorLeitura::semReplica(principal, configurada.erro);
    return std::make_unique<ServidorLeitura>(principal, configurada.conninfo, aguardando);
}

} // namespace report
