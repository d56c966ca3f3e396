// The host program's part: the session rows it leaves for DBSync, and how it
// ends when something is missing.
#include "query.h"
#include "sessao_host.h"
#include "test_database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The path is built from the DEMO_BINARY_DIR environment variable; when that variable is unset the
// path starts at "/bin".
QString hostPrograma() {
    return qEnvironmentVariable("DEMO_BINARY_DIR") + "/bin/demonstrativo-host";
}

// Language 2 and company 5 must be the first rows in n_value order, followed by the server name.
// The rows include the database name but never the password from the connection string, the
// session company becomes 5 and the date style is day-month-year.
TEST(Host, WritesTheSessionRowsInOrderWithoutAPassword) {
    testsupport::TestDatabase tdb("shellhost");
    Conexao conn = conectaHost("dbname=" + tdb.name() + " password=segredo-do-host");
    preparaSessao(conn.get(), 2, 5);

    db::Database banco;
    banco.bindHandle(conn.get());
    db::Query q(banco);
    q.setSql("select string_agg(name || '=' || c_value, ';' order by n_value) as linhas, "
             "pkg_orbex.get_empresa()::text as empresa, current_setting('datestyle') as datas "
             "from orbex.orbex_session");
    q.open();
    const QString linhas = q.field("linhas").asString();
    EXPECT_TRUE(linhas.startsWith("*BDE*LANGUAGE=2;*BDE*DEFAULT COMPANY=5;*BDE*SERVER NAME="))
        << linhas.toStdString();
    EXPECT_TRUE(linhas.contains("*BDE*DATABASE NAME=" + tdb.name()));
    EXPECT_FALSE(linhas.contains("segredo"));
    EXPECT_EQ(q.field("empresa").asString(), "5");
    EXPECT_TRUE(q.field("datas").asString().contains("DMY"));
}

// A bad --language value, a missing library and an unreachable database must each end with exit
// code 1 and a stderr message naming the offending argument.
TEST(Host, EndsWithAMessageWhenItCannotGoOn) {
    testsupport::TestDatabase tdb("shellhostexit");
    const struct {
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {{"--language", "4", "dbname=" + tdb.name()}, "--language"},
        {{"--library", "/nao/existe.so", "dbname=" + tdb.name()}, "/nao/existe.so"},
        {{"dbname=nao_existe_demonstrativo"}, "nao_existe_demonstrativo"},
    };
    for (const auto& c : casos) {
        QProcess host;
        host.start(hostPrograma(), c.argumentos);
        ASSERT_TRUE(host.waitForFinished(30000));
        EXPECT_EQ(host.exitCode(), 1);
        EXPECT_TRUE(QString::fromUtf8(host.readAllStandardError()).contains(c.mensagem))
            << c.mensagem;
    }
}

// Without a modal loop the host runs its own; once the report window goes
// (the screenshot closes it) the host ends, and its connection with it.
TEST(Host, WithoutAModalLoopItQuitsWhenTheWindowGoes) {
    testsupport::TestDatabase tdb("shellhostnaomodal");
    QTemporaryDir pasta;
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open with no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(hostPrograma(), {"--non-modal", "--screenshot", pasta.filePath("janela.png"),
                                "dbname=" + tdb.name()});
    // Killing on timeout keeps a hung host from outliving the test before the assertion reports
    // it.
    const bool terminou = host.waitForFinished(60000);
    if (!terminou)
        host.kill();
    ASSERT_TRUE(terminou) << "still running after its window closed";
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
}

} // namespace
