// Reports read on the checkout's streaming standby (scripts/pg standby): the
// same pages as on the primary, the fall-back to the primary when the standby
// lags or is gone, the user's company rights there, and a primary that only
// answers the WAL-position call while the standby serves the report.
#include "base_relatorio.h"
#include "execucao.h"
#include "relatorio_lido.h"
#include "report/text_device.h"
#include "run.h"
#include "servidor_leitura.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

QString replica() {
    return qEnvironmentVariable("DEMONSTRATIVO_TEST_REPLICA");
}

// A superuser session on the standby, for what only a test does there.
db::ConnPtr conectaStandby() {
    db::ConnPtr c(
        PQconnectdb((replica() + QStringLiteral(" dbname=postgres")).toUtf8().constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c.get()));
    return c;
}

QString valor(PGconn* c, const char* sql) {
    db::ResultPtr r(PQexec(c, sql));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

// The pages as their reader sees them; the printing time is the moment of each run.
QString paginas(report::Run& run) {
    QString texto = rpt::describe(*run.generate());
    static const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?"));
    return texto.replace(hora, QStringLiteral("hh:mm"));
}

class Replica : public layouttest::BaseLayouts {
protected:
    // The rows are committed: the standby sees only what the primary commits.
    void SetUp() override {
        if (replica().isEmpty())
            GTEST_SKIP() << "the checkout's standby is not running (scripts/pg standby start)";
        if (!dados_) {
            item({{"codigo_cliente", "10"}});
            item({{"codigo_cliente", "11"},
                  {"nome_fantasia_cliente", "'Onze'"},
                  {"razao_social_cliente", "'Cliente Onze'"},
                  {"sequencial_produto", "2"},
                  {"codigo_produto", "'20'"},
                  {"descricao_produto", "'Produto Vinte'"},
                  {"codigo_unidade_medida", "'KG'"},
                  {"quantidade_peso", "50"},
                  {"valor_produto_item", "300"},
                  {"categoria_saida", "2"},
                  {"sequencial_linha", "2"}});
            item({{"codigo_empresa", "2"},
                  {"razao_social_empresa", "'Empresa Dois'"},
                  {"data_faturamento", "'2026-03-12 09:00:00'"},
                  {"codigo_cliente", "11"},
                  {"nome_fantasia_cliente", "'Onze'"},
                  {"razao_social_cliente", "'Cliente Onze'"},
                  {"valor_produto_item", "777"}});
            devolucao();
            bonificacao();
            dados_ = true;
        }
        esperaStandby();
    }
    void TearDown() override {}

    // Until the standby replayed what the primary committed (the test database
    // included), so a comparison never meets a fall-back by lag.
    void esperaStandby() {
        const QString posicao = valor(tdb->handle(), "select pg_current_wal_insert_lsn()");
        const db::ConnPtr s = conectaStandby();
        const QByteArray sql =
            "select pg_last_wal_replay_lsn() >= '" + posicao.toLatin1() + "'::pg_lsn";
        for (int i = 0; i < 600 && valor(s.get(), sql.constData()) != QLatin1String("t"); ++i)
            QThread::msleep(50);
    }

    static std::unique_ptr<report::Run> run(db::Database& principal, const QString& conninfo,
                                            const sqltest::Execucao& e,
                                            std::function<bool()> aguardando = {},
                                            std::chrono::milliseconds espera = 5s) {
        return std::make_unique<report::Run>(
            std::make_unique<report::ServidorLeitura>(principal, conninfo, aguardando, espera),
            e.filtros, e.inicial.toString(QStringLiteral("dd/MM/yyyy")),
            e.final.toString(QStringLiteral("dd/MM/yyyy")));
    }

    static inline bool dados_ = false;
};

sqltest::Execucao com(report::TipoRelatorio tipo,
                      const std::function<void(sqltest::Execucao&)>& muda = {}) {
    sqltest::Execucao e;
    e.filtros.tipoRel = tipo;
    if (muda)
        muda(e);
    return e;
}

TEST_F(Replica, TheStandbyPrintsThePagesThePrimaryPrints) {
    using report::TipoRelatorio;
    struct Caso {
        const char* nome;
        sqltest::Execucao execucao;
    };
    const Caso casos[] = {
        {"analytic by day", com(TipoRelatorio::Analitico,
                                [](sqltest::Execucao& e) { e.filtros.agruparFaturamento = true; })},
        {"by product", com(TipoRelatorio::Sintetico)},
        {"by client", com(TipoRelatorio::SinteticoCliente)},
        {"returns only", com(TipoRelatorio::Analitico,
                             [](sqltest::Execucao& e) { e.inicial = QDate(2026, 3, 11); })},
        {"company, category and line lists", com(TipoRelatorio::Analitico,
                                                 [](sqltest::Execucao& e) {
                                                     e.filtros.empresas = {"1", "2"};
                                                     e.filtros.categoriasSaida = {"1"};
                                                     e.filtros.linhas = {"L1", "L2"};
                                                 })},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto noPrincipal = run(*base, QString(), c.execucao);
        // The pages are the point here, not the lag: other tests' databases made
        // meanwhile may keep the standby replaying for longer than a user waits.
        const auto naReplica = run(*base, replica(), c.execucao, {}, 60s);
        EXPECT_FALSE(noPrincipal->contexto().origem.replicaDefinida);
        ASSERT_TRUE(naReplica->contexto().origem.replica)
            << naReplica->contexto().origem.motivo.toStdString();
        EXPECT_TRUE(
            naReplica->contexto().origem.descricao().startsWith(QStringLiteral("Lido na réplica")));
        EXPECT_EQ(paginas(*naReplica), paginas(*noPrincipal));
    }
}

// Replay paused: the invoice just saved is not on the standby; the run waits
// its bound, then reads it on the primary and says so. A standby that does not
// answer, or a server that is no standby, sends the run to the primary at once.
TEST_F(Replica, AStandbyThatCannotServeSendsTheRunToThePrimaryAndSaysSo) {
    const sqltest::Execucao e = com(report::TipoRelatorio::SinteticoCliente);
    const db::ConnPtr standby = conectaStandby();
    valor(standby.get(), "select pg_wal_replay_pause()::text");
    const auto retoma =
        qScopeGuard([&] { PQclear(PQexec(standby.get(), "select pg_wal_replay_resume()")); });
    tdb->exec(QStringLiteral("insert into orbex_fin.cliente (codigo_cliente, razao_social, "
                             "nome_fantazia) values (12, 'Cliente Doze', 'Doze')"));
    // a copy of the first sale, for client 12 (the fixture's items keep their ids)
    tdb->exec(QStringLiteral(
        "create temp table nova as select * from orbex_ven.v_relacao_faturamento "
        " where id_item_nota = (select min(id_item_nota) from orbex_ven.v_relacao_faturamento); "
        "update nova set id_item_nota = 900, sequencial_nota_saida = 900, codigo_cliente = 12, "
        "       nome_fantasia_cliente = 'Doze', razao_social_cliente = 'Cliente Doze'; "
        "insert into orbex_ven.v_relacao_faturamento select * from nova; "
        "insert into orbex_nfe.item_nota values (900, 900, 5102); drop table nova"));
    const auto apaga = qScopeGuard([&] {
        tdb->exec(QStringLiteral("delete from orbex_nfe.item_nota where id_item_nota = 900; "
                                 "delete from orbex_ven.v_relacao_faturamento "
                                 " where id_item_nota = 900; "
                                 "delete from orbex_fin.cliente where codigo_cliente = 12"));
    });

    struct Caso {
        const char* nome;
        QString conninfo;
        const char* motivo;
        bool espera;
    };
    const QString principal =
        QStringLiteral("host=%1 port=%2")
            .arg(qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT"));
    const Caso casos[] = {
        {"replay paused", replica(), "a réplica não alcançou o servidor principal em 0.5 s", true},
        {"standby stopped", QStringLiteral("host=/nonexistent/demonstrativo port=5432"),
         "a réplica não respondeu", false},
        {"the primary named as the replica", principal,
         "o servidor indicado como réplica não é um servidor em espera", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        int esperas = 0;
        const auto r = run(
            *base, c.conninfo, e, [&] { return ++esperas > 0; }, 500ms);
        const report::OrigemDados& origem = r->contexto().origem;
        EXPECT_FALSE(origem.replica);
        EXPECT_TRUE(origem.motivo.startsWith(QString::fromUtf8(c.motivo)))
            << origem.motivo.toStdString();
        EXPECT_TRUE(origem.descricao().startsWith(QStringLiteral("Lido no servidor principal: ")));
        EXPECT_EQ(esperas > 0, c.espera);
        EXPECT_TRUE(paginas(*r).contains(QStringLiteral("Doze")));
    }
    // the wait can be cancelled: no run at all
    EXPECT_THROW(run(*base, replica(), e, [] { return false; }), report::EsperaCancelada);
}

// The replica session is the host's own login: a user without rights to a
// company sees none of its rows there either, and cannot list it.
TEST_F(Replica, AUserSeesOnTheReplicaOnlyTheCompaniesTheUserMaySee) {
    const QString usuario =
        QStringLiteral("t_replica_limitado_%1").arg(QCoreApplication::applicationPid());
    tdb->exec(QStringLiteral("create role %1 login in role orbex_user; "
                             "insert into orbex.usuario_empresa values ('%1', 1)")
                  .arg(usuario));
    const auto remove = qScopeGuard([&] {
        tdb->exec(QStringLiteral("delete from orbex.usuario_empresa where usuario = '%1'; "
                                 "drop owned by %1; drop role %1")
                      .arg(usuario));
    });
    esperaStandby();
    db::ConnPtr sessao(PQconnectdb(
        QStringLiteral("dbname=%1 user=%2").arg(tdb->name(), usuario).toUtf8().constData()));
    ASSERT_EQ(PQstatus(sessao.get()), CONNECTION_OK) << PQerrorMessage(sessao.get());
    db::Database limitado;
    limitado.bindHandle(sessao.get());

    sqltest::Execucao e = com(report::TipoRelatorio::SinteticoCliente);
    const auto r = run(limitado, replica(), e);
    ASSERT_TRUE(r->contexto().origem.replica) << r->contexto().origem.motivo.toStdString();
    const QString texto = paginas(*r);
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente Dez")));
    EXPECT_FALSE(texto.contains(QStringLiteral("777"))) << "a row of company 2";

    e.filtros.empresas = {"2"};
    EXPECT_THROW(run(limitado, replica(), e), report::FiltroRejeitado);
}

// While the standby answers, the host's session sends the primary one
// statement: the WAL-position call (libpq's own trace of the session).
TEST_F(Replica, ThePrimaryAnswersOnlyTheWalPositionWhileTheStandbyServes) {
    QTemporaryFile arquivo;
    ASSERT_TRUE(arquivo.open());
    FILE* rastro = fdopen(dup(arquivo.handle()), "w");
    ASSERT_NE(rastro, nullptr);
    PQtrace(tdb->handle(), rastro);
    PQsetTraceFlags(tdb->handle(), PQTRACE_SUPPRESS_TIMESTAMPS);
    {
        const auto r = run(*base, replica(), com(report::TipoRelatorio::Analitico));
        ASSERT_TRUE(r->contexto().origem.replica) << r->contexto().origem.motivo.toStdString();
        paginas(*r);
    }
    PQuntrace(tdb->handle());
    fclose(rastro);
    arquivo.seek(0);
    // a statement's text keeps its line breaks in the trace: the messages start
    // where a line starts with the frontend's "F"
    const QString rastroLido = QString::fromUtf8(arquivo.readAll());
    QStringList enviados;
    for (const QString& mensagem :
         rastroLido.split(QRegularExpression(QStringLiteral("\n(?=[FB]\t)"))))
        if (mensagem.startsWith(QLatin1String("F\t")) &&
            (mensagem.contains(QLatin1String("\tQuery\t")) ||
             mensagem.contains(QLatin1String("\tParse\t"))))
            enviados << mensagem;
    ASSERT_EQ(enviados.size(), 1) << enviados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(enviados[0].contains(QLatin1String("pg_current_wal_insert_lsn")))
        << enviados[0].toStdString();
}

} // namespace
