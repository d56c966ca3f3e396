// The shared objects from start-up to LibExit: created in their order, each
// global cleared before its object is destroyed, in the order of creation.
#include "ciclo_vida.h"
#include "datamodule_library.h"
#include "shared_dialogs.h"
#include "u_erro.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(CicloVida, SharedObjectsLiveFromStartUpToLibExitAndGoInOrder) {
    InicializaBiblioteca();
    QObject* dialogos[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                           F_PesquisaGlobal5Report};
    for (QObject* d : dialogos)
        ASSERT_NE(d, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat), "dd/MM/yyyy");
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), "1.234.567,50");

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
