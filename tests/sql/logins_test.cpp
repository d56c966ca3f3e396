// Two ERP logins that are members of orbex_user and nothing more, each in an open
// transaction of its own host, as the ERP's users run the report side by side:
// the host's hand-over, a run with company, category and line lists, and the
// companies each may see.
#include "base_relatorio.h"
#include "execucao.h"
#include "query.h"
#include "rotinas_banco.h"

#include <unistd.h>

namespace {

using report::FiltroRejeitado;

// One login's own connection to the test database.
struct Login {
    Login(const QString& nomeBanco, const QString& usuario) {
        const QByteArray banco = nomeBanco.toUtf8();
        const QByteArray nome = usuario.toUtf8();
        const char* chaves[] = {"dbname", "user", "client_encoding", "options", nullptr};
        const char* valores[] = {banco.constData(), nome.constData(), "UTF8",
                                 "-c client_min_messages=warning", nullptr};
        conexao.reset(PQconnectdbParams(chaves, valores, 0));
        if (PQstatus(conexao.get()) != CONNECTION_OK)
            throw db::ConnectionLost(QString::fromUtf8(PQerrorMessage(conexao.get())));
        base.bindHandle(conexao.get());
    }
    db::ConnPtr conexao;
    db::Database base;
};

class Logins : public sqltest::BaseRelatorio {
protected:
    static void SetUpTestSuite() {
        BaseRelatorio::SetUpTestSuite();
        // Roles belong to the cluster: named after this process, dropped at the end.
        for (const QString& u : {todas(), uma()})
            exec(QStringLiteral("drop role if exists %1; create role %1 login in role orbex_user")
                     .arg(u));
        // the first may see every company, the second company 1 only
        exec(QStringLiteral("insert into orbex.usuario_empresa values ('%1', null), ('%2', 1)")
                 .arg(todas(), uma()));
    }
    static void TearDownTestSuite() {
        BaseRelatorio::TearDownTestSuite();
        db::ConnPtr admin(PQconnectdb("dbname=postgres"));
        for (const QString& u : {todas(), uma()})
            PQclear(PQexec(admin.get(),
                           QStringLiteral("drop role if exists %1").arg(u).toUtf8().constData()));
    }
    static QString todas() { return QStringLiteral("vend_todas_%1").arg(::getpid()); }
    static QString uma() { return QStringLiteral("vend_uma_%1").arg(::getpid()); }

    // The companies of the analytic report's rows, as it prints them.
    static QStringList empresas(db::Database& base, const report::Filtros& f) {
        const report::ContextoExecucao c = report::PreparaExecucao(
            base, f, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
        db::Query q(base);
        q.setSql(report::SqlConsulta(report::Consulta::Q_Relatorio));
        report::AbreConsulta(q, c.filtros, c.listas, c.periodo.inicial, c.periodo.final);
        QStringList vistas;
        for (q.first(); !q.eof(); q.next())
            vistas << q.field(QStringLiteral("EMPRESA")).asString();
        return vistas;
    }
};

TEST_F(Logins, HandOverAndListsAsTwoMembersOfOrbexUser) {
    item();
    item({{"codigo_empresa", "2"}, {"razao_social_empresa", "'Empresa Dois'"}});
    // rows a closed session left behind, for the first login of each to clean
    exec("insert into orbex.orbex_session_dados (sessao, name) values ('0:morta', '*BDE*X'); "
         "insert into orbex.clausula_in_dados (sessao, chave, numero) values ('0:morta', 2, 1)");
    exec("commit; begin");

    Login a(tdb->name(), todas()), b(tdb->name(), uma());
    // Each host opens its transaction and leaves its parameters; the second must
    // not wait on the rows the first one's cleaning holds.
    const std::pair<Login*, const char*> hosts[] = {{&a, "3"}, {&b, "2"}};
    for (const auto& [login, idioma] : hosts) {
        login->base.executeSimple(QStringLiteral("begin; set local statement_timeout = '3s'"));
        login->base.executeSimple(
            QStringLiteral("insert into orbex.orbex_session (name, c_value, n_value) "
                           "values ('*BDE*LANGUAGE', '%1', 1)")
                .arg(QString::fromLatin1(idioma)));
    }
    for (const auto& [login, idioma] : hosts)
        EXPECT_EQ(LeParametrosSessao(login->base),
                  QStringList{QStringLiteral("LANGUAGE=") + QString::fromLatin1(idioma)});

    report::Filtros f;
    f.almoxarifado = 1;
    f.empresas = {"1", "2"};
    f.categoriasSaida = {"1"};
    f.linhas = {"L1"};
    EXPECT_EQ(empresas(a.base, f), (QStringList{" 01 - Empresa Um", " 02 - Empresa Dois"}));
    try {
        empresas(b.base, f);
        ADD_FAILURE() << "a company the login may not see was taken";
    } catch (const FiltroRejeitado& e) {
        EXPECT_EQ(e.mensagem(), "Empresa (2) não cadastrada!");
    }
    // With no company typed, still only the companies the login may see.
    f.empresas.clear();
    EXPECT_EQ(empresas(b.base, f), QStringList{" 01 - Empresa Um"});
    EXPECT_EQ(empresas(a.base, f).size(), 2);

    for (Login* login : {&a, &b})
        login->base.executeSimple(QStringLiteral("commit"));
    // the closed session's rows went with the first login's transaction
    db::Query mortas(*base);
    mortas.setSql(QStringLiteral("select (select count(*) from orbex.orbex_session_dados "
                                 "where sessao = '0:morta') + (select count(*) from "
                                 "orbex.clausula_in_dados where sessao = '0:morta')"));
    mortas.open();
    EXPECT_EQ(mortas.field(0).asInteger(), 0);
}

} // namespace
