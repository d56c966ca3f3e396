// The library as the host uses it: dlopen, DBSync with the host's connection and
// the session rows it wrote, the report window in the host's language, LibExit.
#include "biblioteca.h"
#include "query.h"
#include "test_database.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Exports : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tdb = new testsupport::TestDatabase("shellexports");
        lib = new Biblioteca();
    }
    static void TearDownTestSuite() {
        lib->libExit();
        delete lib;
        delete tdb;
    }
    void SetUp() override { tdb->exec("delete from orbex.orbex_session"); }

    // The host's part before DBSync: its connection parameters in the session table.
    static void escreveSessao(const QString& idioma) {
        tdb->exec(QStringLiteral("insert into orbex.orbex_session (name, c_value, n_value) values "
                                 "('*BDE*LANGUAGE', '%1', 1), ('*BDE*DEFAULT COMPANY', '1', 2), "
                                 "('*BDE*DATABASE NAME', '%2', 3)")
                      .arg(idioma, tdb->name()));
    }
    static int dbSync(PGconn* conn) { return lib->dbSync(0, reinterpret_cast<uintptr_t>(conn), 0); }
    static QString scalar(const QString& sql) {
        db::Query q(tdb->database());
        q.setSql(sql);
        q.open();
        return q.field(0).asString();
    }
    static int janelasRelatorio() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == "F_RDemonstrativoResultadoVendaNovo";
        return n;
    }

    static testsupport::TestDatabase* tdb;
    static Biblioteca* lib;
};
testsupport::TestDatabase* Exports::tdb = nullptr;
Biblioteca* Exports::lib = nullptr;

int janelasDaBiblioteca() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == "F_Erro" || w->objectName().startsWith("F_PesquisaGlobal");
    return n;
}

// Nothing runs while the host maps the library: the first DBSync starts it, when
// Qt's resources exist (the start-up reads the report engine's texts from them and
// fails DBSync without them).
TEST_F(Exports, TheStartUpWaitsForTheFirstDBSync) {
    EXPECT_EQ(janelasDaBiblioteca(), 0);
    escreveSessao("1");
    ASSERT_EQ(dbSync(tdb->handle()), 0) << lib->erro().toStdString();
    EXPECT_EQ(janelasDaBiblioteca(), 5);
}

TEST_F(Exports, OnlyTheExportsAreVisible) {
    for (const char* nome : {"DBSync", "Ex_F_RDemonstrativoResultadoVendaNovo", "LibExit"})
        EXPECT_NE(dlsym(lib->handle, nome), nullptr) << nome;
    EXPECT_EQ(dlsym(lib->handle, "_Z15NomeEmpresad"), nullptr);
    EXPECT_EQ(dlsym(lib->handle, "_Z16DataHoraServidorv"), nullptr);
}

TEST_F(Exports, TheToolbarFollowsTheHostsLanguageInTheModalWindow) {
    struct Caso {
        const char* idioma;
        const char *visualiza, *imprime, *sair, *dicaVisualiza;
    };
    const Caso casos[] = {
        {"2", "&Ver", "&Imprime", "&Salir", "Vea el informe en video"},
        {"3", "&View", "&Print", "E&xit", "View the report on video"},
        {"1", "&Visualiza", "&Imprime", "&Sair", "Exibir o relatório em vídeo"},
    };
    for (const Caso& c : casos) {
        escreveSessao(c.idioma);
        ASSERT_EQ(dbSync(tdb->handle()), 0) << lib->erro().toStdString();
        EXPECT_EQ(scalar("select count(*) from orbex.orbex_session"), "0");

        Observador obs;
        ASSERT_EQ(lib->abre(0, 1), 0) << lib->erro().toStdString();
        ASSERT_EQ(obs.vistas.size(), 1);
        const JanelaVista& v = obs.vistas.first();
        EXPECT_EQ(v.nome, "F_RDemonstrativoResultadoVendaNovo");
        EXPECT_EQ(v.titulo, "Demonstrativo de Resultado de Vendas");
        EXPECT_TRUE(v.modal);
        EXPECT_EQ(v.botoes.value("B_Visualiza"), c.visualiza);
        EXPECT_EQ(v.botoes.value("B_Imprime"), c.imprime);
        EXPECT_EQ(v.botoes.value("B_Sair"), c.sair);
        EXPECT_EQ(v.dicas.value("B_Visualiza"), c.dicaVisualiza);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(janelasRelatorio(), 0); // the modal window is destroyed on return
    }
}

TEST_F(Exports, NonModalWindowsStayOpenAndIndependent) {
    escreveSessao("1");
    ASSERT_EQ(dbSync(tdb->handle()), 0);
    Observador obs;
    obs.fechar = false;
    ASSERT_EQ(lib->abre(0, 0), 0);
    ASSERT_EQ(lib->abre(0, 0), 0);
    EXPECT_EQ(obs.vistas.size(), 2);
    EXPECT_FALSE(obs.vistas.first().modal);
    EXPECT_EQ(janelasRelatorio(), 2);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_RDemonstrativoResultadoVendaNovo")
            w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janelasRelatorio(), 0); // closing frees them
}

TEST_F(Exports, UnusableHandlesAndBadLanguagesFailWithAMessage) {
    EXPECT_EQ(dbSync(nullptr), -1);
    EXPECT_FALSE(lib->erro().isEmpty());

    db::ConnPtr morta(PQconnectdb("dbname=nao_existe_demonstrativo"));
    EXPECT_EQ(dbSync(morta.get()), -1);
    EXPECT_FALSE(lib->erro().isEmpty());

    // A language outside the list fails the handshake itself, whichever side.
    for (const char* idioma : {"0", "4"}) {
        escreveSessao(idioma);
        EXPECT_EQ(dbSync(tdb->handle()), -1) << idioma;
        EXPECT_TRUE(lib->erro().contains("idioma")) << lib->erro().toStdString();
    }
    escreveSessao("1");
    ASSERT_EQ(dbSync(tdb->handle()), 0);
}

TEST_F(Exports, ALostConnectionFailsAtTheClockBeforeAnyWindowIsShown) {
    db::ConnPtr host = tdb->connect();
    ASSERT_EQ(dbSync(host.get()), 0);
    const QString pid = QString::number(PQbackendPID(host.get()));
    tdb->exec("select pg_terminate_backend(" + pid + ")");
    for (bool modal : {false, true}) {
        Observador obs;
        EXPECT_EQ(lib->abre(0, modal), -1);
        EXPECT_FALSE(lib->erro().isEmpty());
        EXPECT_TRUE(obs.vistas.isEmpty());
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(janelasRelatorio(), 0);
    host.reset();
    ASSERT_EQ(dbSync(tdb->handle()), 0);
}

// The host should close its non-modal windows first; when it does not, LibExit
// frees them before the data module their queries run on (run under
// AddressSanitizer, see the asan preset, a query touching the freed database fails).
TEST_F(Exports, LibExitFreesTheWindowsTheHostLeftOpen) {
    escreveSessao("1");
    ASSERT_EQ(dbSync(tdb->handle()), 0);
    ASSERT_EQ(lib->abre(0, 0), 0) << lib->erro().toStdString();
    ASSERT_EQ(lib->abre(0, 0), 0);
    ASSERT_EQ(janelasRelatorio(), 2);
    lib->libExit();
    EXPECT_EQ(janelasRelatorio(), 0);
    EXPECT_EQ(janelasDaBiblioteca(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    escreveSessao("1");
    ASSERT_EQ(dbSync(tdb->handle()), 0) << lib->erro().toStdString();
}

TEST_F(Exports, TheHostsTransactionIsLeftToTheHost) {
    escreveSessao("1");
    tdb->exec("begin");
    ASSERT_EQ(dbSync(tdb->handle()), 0);
    EXPECT_EQ(PQtransactionStatus(tdb->handle()), PQTRANS_INTRANS);
    tdb->exec("rollback");
    EXPECT_EQ(scalar("select count(*) from orbex.orbex_session"), "3");
}

TEST_F(Exports, LibExitTwiceThenTheLibraryStartsAgainOnDBSync) {
    lib->libExit();
    lib->libExit();
    EXPECT_EQ(lib->abre(0, 0), -1); // nothing bound any more
    escreveSessao("3");
    ASSERT_EQ(dbSync(tdb->handle()), 0) << lib->erro().toStdString();
    Observador obs;
    ASSERT_EQ(lib->abre(0, 1), 0) << lib->erro().toStdString();
    ASSERT_EQ(obs.vistas.size(), 1);
    EXPECT_EQ(obs.vistas.first().botoes.value("B_Sair"), "E&xit");
}

// A host may unload the library against LibExit's refusal, one of its
// windows still generating a report (the library's code on the stack), or
// with windows of its classes left open: the code stays where it is. Last of
// the suite, since it gives the suite's handle back.
TEST_F(Exports, TheLibraryStaysMappedAfterTheHostUnloadsIt) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(lib->libExit), &info), 0);
    const std::string path = info.dli_fname;
    ASSERT_EQ(dlclose(lib->handle), 0);
    void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(still, nullptr);
    lib->handle = still ? still : dlopen(path.c_str(), RTLD_NOW);
    escreveSessao("1");
    EXPECT_EQ(dbSync(tdb->handle()), 0) << lib->erro().toStdString();
}

} // namespace
