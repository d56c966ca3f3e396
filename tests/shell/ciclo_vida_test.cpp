// The shared objects from start-up to LibExit: created in their order, each
// global cleared before its object is destroyed, in the order of creation.
#include "application.h"
#include "ciclo_vida.h"
#include "datamodule_library.h"
#include "query.h"
#include "regional_settings.h"
#include "report_texts.h"
#include "shared_dialogs.h"
#include "test_database.h"
#include "u_erro.h"

#include <QLocale>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The host formats its own windows in its own locale; the library's numbers and
// dates follow its regional settings alone.
TEST(CicloVida, TheStartUpLeavesTheHostsLocaleAlone) {
    const QLocale doHost(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(doHost);
    i18n::setRegionalSettings({QLocale::c(), "yyyy-MM-dd"}); // what a previous run left
    InicializaBiblioteca();
    EXPECT_EQ(QLocale(), doHost);
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), "1,234,567.50");
    EXPECT_EQ(i18n::locale().toString(1234567.5, 'f', 2), "1.234.567,50");
    EXPECT_EQ(i18n::locale().dateFormat(QLocale::ShortFormat), "dd/MM/yyyy");
    EXPECT_EQ(i18n::regionalSettings().shortDateFormat, "dd/MM/yyyy");

    // The engine's texts read at start-up follow the language the handshake sets.
    const char* const paginas[] = {"Página %1 de %2", "Página %1 de %2", "Page %1 of %2"};
    for (int idioma : {3, 2, 1}) {
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(idioma);
        EXPECT_EQ(i18n::reportText("PageOf"), paginas[idioma - 1]) << idioma;
    }
    FinalizaBiblioteca();
    QLocale::setDefault(QLocale::c());
}

// A report window the host opened non-modally and never closed, with a query
// open on the shared connection.
class JanelaComConsulta : public QWidget {
public:
    explicit JanelaComConsulta(QWidget* dona)
        : QWidget(dona, Qt::Window), Q_Relatorio(Data_Base()) {
        Q_Relatorio.setSql("select 1 as um");
        Q_Relatorio.open();
    }
    db::Query Q_Relatorio;
};

TEST(CicloVida, LibExitFreesTheWindowsLeftOpenBeforeTheDataModule) {
    testsupport::TestDatabase tdb("shellciclovida");
    InicializaBiblioteca();
    DataModule_Library->Database1.bindHandle(tdb.handle());
    QPointer<JanelaComConsulta> janela = new JanelaComConsulta(app::application().ownerWindow());
    janela->show();
    ASSERT_TRUE(janela->Q_Relatorio.isActive());
    bool moduloExistia = false;
    QObject::connect(janela, &QObject::destroyed,
                     [&] { moduloExistia = DataModule_Library != nullptr; });
    FinalizaBiblioteca();
    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(moduloExistia);
    delete janela.data();
}

TEST(CicloVida, SharedObjectsLiveFromStartUpToLibExitAndGoInOrder) {
    InicializaBiblioteca();
    QObject* dialogos[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                           F_PesquisaGlobal5Report};
    for (QObject* d : dialogos)
        ASSERT_NE(d, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_FALSE(F_Erro->isVisible());

    TDataModule_Library* modulo = DataModule_Library;
    InicializaBiblioteca(); // already started: nothing new
    EXPECT_EQ(DataModule_Library, modulo);

    QStringList ordem;
    const auto registra = [&](QObject* o, const QString& nome, std::function<bool()> globalLimpo) {
        QObject::connect(o, &QObject::destroyed, [&ordem, nome, globalLimpo] {
            ordem << nome + (globalLimpo() ? "" : " (global ainda set)") +
                         (DataModule_Library ? "" : " (sem módulo)");
        });
    };
    registra(F_PesquisaGlobal, "PesquisaGlobal", [] { return !F_PesquisaGlobal; });
    registra(F_PesquisaGlobal5Report, "PesquisaGlobal5Report",
             [] { return !F_PesquisaGlobal5Report; });
    registra(F_Erro, "Erro", [] { return !F_Erro; });

    FinalizaBiblioteca();
    EXPECT_EQ(ordem, QStringList({"PesquisaGlobal", "PesquisaGlobal5Report", "Erro"}));
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_NO_THROW(FinalizaBiblioteca());
}

} // namespace
