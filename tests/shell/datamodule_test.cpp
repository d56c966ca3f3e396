// The shared data module: the handshake with the host's session, the session the
// connection opens itself, and the controls' translation file.
#include "datamodule_library.h"
#include "i18n_error.h"
#include "shell_fixture.h"
#include "sincroniza_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every test in this suite shares one ShellDatabase and its data module. SetUp closes Database1
// and empties the session table, so each handshake sees only the rows its own test wrote and
// starts unbound.
class Handshake : public ::testing::Test {
protected:
    // The database is built once for the suite and deleted in TearDownTestSuite. base is null
    // outside the suite.
    static void SetUpTestSuite() { base = new ShellDatabase("shellhandshake"); }
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
    }
    void SetUp() override {
        base->modulo->Database1.close();
        base->tdb.exec("delete from orbex.orbex_session");
    }
    // Appends raw tuples of (name, c_value, n_value). The caller writes the whole list, with its
    // parentheses and quoting.
    void sessao(const QString& valores) {
        base->tdb.exec("insert into orbex.orbex_session (name, c_value, n_value) values " +
                       valores);
    }
    TDataModule_Library& modulo() { return *base->modulo; }

    static ShellDatabase* base;
};
ShellDatabase* Handshake::base = nullptr;

TEST_F(Handshake, ConsumesTheMarkedRowsInOrderAndTakesTheLanguage) {
    // n_value sets the order: LANGUAGE (1) comes before USER NAME (2), which is why LANGUAGE=3 is
    // first in the params. OUTRA has no marker, so it is neither read nor deleted.
    sessao("('*BDE*USER NAME', 'x', 2), ('*BDE*LANGUAGE', '3', 1), ('OUTRA', 'y', 0)");
    SincronizaComHost(modulo(), base->tdb.handle());

    EXPECT_EQ(modulo().Database1.params(), QStringList({"LANGUAGE=3", "USER NAME=x"}));
    EXPECT_EQ(modulo().siLangDispatcher_Main.activeLanguage(), 3);
    EXPECT_EQ(modulo().Database1.handle(), base->tdb.handle());
    // Only the marked rows are consumed. A row without the marker survives the handshake.
    EXPECT_EQ(base->scalar("select string_agg(name, ',') from orbex.orbex_session"), "OUTRA");

    // Nothing left for a second call: no parameters, language back to 1.
    SincronizaComHost(modulo(), base->tdb.handle());
    EXPECT_TRUE(modulo().Database1.params().isEmpty());
    EXPECT_EQ(modulo().siLangDispatcher_Main.activeLanguage(), 1);
}

TEST_F(Handshake, MarkersAnywhereInTheNameAreRemovedAndNullsGiveEmptyParts) {
    // A row is taken only when its name starts with the marker, so 'x*BDE*' stays out. Every
    // marker is then stripped: '*BDE*A*BDE*' gives A. The bare marker with a null value gives "=",
    // and an empty c_value gives an empty right-hand side.
    sessao("('*BDE*A*BDE*', '1', 1), ('*BDE*', null, 2), ('*BDE*DEFAULT COMPANY', '', 3), "
           "('*BDE*LANGUAGE', 'dois', 4), ('x*BDE*', 'fora', 5)");
    SincronizaComHost(modulo(), base->tdb.handle());
    EXPECT_EQ(modulo().Database1.params(),
              QStringList({"A=1", "=", "DEFAULT COMPANY=", "LANGUAGE=dois"}));
    // 'dois' still reaches the params unchanged. Unlike 0 and 4 in the next test, it does not
    // throw.
    EXPECT_EQ(modulo().siLangDispatcher_Main.activeLanguage(), 1); // not a number
}

// A language outside the dispatcher's list fails the handshake itself, after the
// binding, and the language in force stays.
TEST_F(Handshake, LanguagesOutsideTheListAreRefusedAfterTheBinding) {
    // Starting from 2 rather than the default 1 lets the check below tell "kept" apart from "reset
    // to 1".
    modulo().siLangDispatcher_Main.setActiveLanguage(2);
    for (const char* idioma : {"0", "4"}) {
        sessao(QStringLiteral("('*BDE*LANGUAGE', '%1', 1)").arg(idioma));
        EXPECT_THROW(SincronizaComHost(modulo(), base->tdb.handle()), i18n::Error) << idioma;
        // The handle is already bound when the language check throws, so the binding happens
        // before the check.
        EXPECT_EQ(modulo().Database1.handle(), base->tdb.handle());
        EXPECT_EQ(modulo().siLangDispatcher_Main.activeLanguage(), 2);
    }
    // Puts the default back for the tests that share this module.
    modulo().siLangDispatcher_Main.setActiveLanguage(1);
}

TEST_F(Handshake, UnusableHandlesFailWithAClearError) {
    // A null handle is refused with ConnectionLost.
    EXPECT_THROW(SincronizaComHost(modulo(), nullptr), db::ConnectionLost);
    // PQconnectdb returns an object even when connecting fails, and PQstatus tells the two apart.
    // The handshake must refuse that object with a non-empty message and leave Database1
    // disconnected.
    db::ConnPtr morta(PQconnectdb("dbname=nao_existe_demonstrativo"));
    ASSERT_NE(PQstatus(morta.get()), CONNECTION_OK);
    try {
        SincronizaComHost(modulo(), morta.get());
        FAIL() << "bound a failed connection";
    } catch (const db::ConnectionLost& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(modulo().Database1.connected());
}

TEST_F(Handshake, TheHostsTransactionDecidesAndSurvivesAFailingStatement) {
    sessao("('*BDE*LANGUAGE', '2', 1)");
    // The host opens a transaction before the handshake, so the delete of the session rows runs
    // inside it.
    base->tdb.exec("begin");
    SincronizaComHost(modulo(), base->tdb.handle());
    // Within the same connection's transaction, the deleted rows are already gone.
    EXPECT_EQ(base->scalar("select count(*) from orbex.orbex_session"), "0");

    // After the library's statement fails, the status is INTRANS and not INERROR, so the host's
    // transaction stays usable.
    EXPECT_THROW(modulo().Database1.executeSimple("select 1/0"), db::Error);
    EXPECT_EQ(PQtransactionStatus(base->tdb.handle()), PQTRANS_INTRANS);
    base->tdb.exec("rollback"); // the host undoes, the library's delete with it
    // After the rollback the row is back with its c_value, which shows the library's delete
    // belonged to the host's transaction.
    EXPECT_EQ(base->scalar("select c_value from orbex.orbex_session"), "2");
    modulo().siLangDispatcher_Main.setActiveLanguage(1);
}

// A session the connection opens itself takes the role, the national settings and
// the default company.
class OwnSession : public ::testing::Test {
protected:
    // DATABASE NAME always comes first. An empty extra adds nothing.
    static QStringList parametros(const testsupport::TestDatabase& tdb, const QString& extra) {
        QStringList p{"DATABASE NAME=" + tdb.name()};
        if (!extra.isEmpty())
            p << extra;
        return p;
    }
};

TEST_F(OwnSession, AfterConnectTakesRoleSettingsAndCompany) {
    testsupport::TestDatabase tdb("shellownsession");
    QTemporaryDir pasta;
    TDataModule_Library modulo(pasta.path());
    // A numeric DEFAULT COMPANY (7) is used as given. Both a non-numeric value (x) and no value at
    // all fall back to company 1.
    for (const auto& [extra, empresa] :
         {std::pair{QStringLiteral("DEFAULT COMPANY=7"), "7"},
          std::pair{QStringLiteral("DEFAULT COMPANY=x"), "1"}, std::pair{QString(), "1"}}) {
        modulo.Database1.close();
        modulo.Database1.setParams(parametros(tdb, extra));
        modulo.Database1.open();
        // This query runs on the module's own session, so role, company and datestyle are the ones
        // its connect step set.
        db::Query q(modulo.Database1);
        q.setSql("select current_user as papel, pkg_orbex.get_empresa()::text as empresa, "
                 "current_setting('datestyle') as datas");
        q.open();
        EXPECT_EQ(q.field("papel").asString(), "orbex_user");
        EXPECT_EQ(q.field("empresa").asString(), empresa) << extra.toStdString();
        EXPECT_TRUE(q.field("datas").asString().contains("DMY"));
    }
}

// The role is the login's membership, never a password: with every statement
// logged, a role password setting an installation may still have reaches
// neither the server's log nor any statement.
TEST_F(OwnSession, NoRolePasswordReachesTheServerLog) {
    testsupport::TestDatabase tdb("shellnopassword");
    // A per-database log_statement applies to sessions opened afterwards, so the module's
    // connection below logs every statement it sends.
    tdb.exec(QStringLiteral("alter database %1 set log_statement = 'all'").arg(tdb.name()));
    QTemporaryDir pasta;
    // The marker is made unique with the current time, so text left in the same server log by
    // earlier runs cannot match it.
    const QString marca = QStringLiteral("SENHAPAPEL%1").arg(QDateTime::currentMSecsSinceEpoch());
    QFile f(pasta.filePath("senha"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(marca.toUtf8());
    f.close();
    // The old value is saved for restoring at the end. isNull tells "unset" apart from "set but
    // empty".
    const QByteArray original = qgetenv("DEMONSTRATIVO_ROLE_PASSWORD_FILE");
    qputenv("DEMONSTRATIVO_ROLE_PASSWORD_FILE", f.fileName().toUtf8());
    {
        TDataModule_Library modulo(pasta.path());
        modulo.Database1.setParams(parametros(tdb, {}));
        modulo.Database1.open();
        // read as the test's superuser: the library's session has the role's rights
        db::Query q(tdb.database());
        // pg_read_file reads the server's log file at this path, relative to its data directory.
        q.setSql("select pg_read_file(current_setting('data_directory') || '/../server.log')");
        q.open();
        const QString log = q.field(0).asString();
        // this session's statements are in the log, the setting's value is not
        EXPECT_TRUE(log.contains(QStringLiteral("SET ROLE orbex_user")));
        EXPECT_FALSE(log.contains(marca));
    }
    // Restores the environment variable the way it was found, unsetting it if it was absent.
    if (original.isNull())
        qunsetenv("DEMONSTRATIVO_ROLE_PASSWORD_FILE");
    else
        qputenv("DEMONSTRATIVO_ROLE_PASSWORD_FILE", original);
}

TEST(ControlKitTranslation, ReadFromTheHostFolderSecondSectionWhenPresent) {
    QTemporaryDir pasta;
    {
        // With no ini file in the folder, the localizer stays inactive and controlText returns the
        // default it was given.
        TDataModule_Library semArquivo(pasta.path());
        EXPECT_FALSE(semArquivo.cxLocalizer.isActive());
        EXPECT_EQ(i18n::controlText("Data.Hoje", "Hoje"), "Hoje");
    }
    QFile f(pasta.filePath("traducaodevexpress.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two sections. The second one is the one read, whatever the active language.
    f.write("[English]\nData.Hoje=Today\n[Portugues]\nData.Hoje=Hoje (servidor)\n");
    f.close();
    {
        TDataModule_Library modulo(pasta.path());
        modulo.siLangDispatcher_Main.setActiveLanguage(3); // the host's language plays no part
        EXPECT_TRUE(modulo.cxLocalizer.isActive());
        EXPECT_EQ(i18n::controlText("Data.Hoje", "Hoje"), "Hoje (servidor)");
    }
    // Once the module is destroyed, its translations no longer apply.
    EXPECT_EQ(i18n::controlText("Data.Hoje", "Hoje"), "Hoje");
    EXPECT_EQ(TDataModule_Library::executableFolder(), QCoreApplication::applicationDirPath());
}

} // namespace
