// The grid and date controls' texts from the installation's translation file.
#include "control_texts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ControlTexts, TheChosenSectionByOrderReplacesBuiltInTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF; textos dos controles\n"
            "[English]\nGrid.SemDados=<No data>\n"
            "[Português]\nGrid.SemDados = <Sem dados> \nData.Hoje=Hoje mesmo\n"
            "# nada\n[Español]\nGrid.SemDados=<Sin datos>\n");
    f.close();

    EXPECT_EQ(i18n::controlText("Grid.SemDados", "<Nenhum registro>"), "<Nenhum registro>");
    {
        i18n::ControlTexts texts;
        ASSERT_TRUE(texts.loadFile(path, 1));
        texts.activate();
        EXPECT_EQ(i18n::controlText("Grid.SemDados", "x"), "<Sem dados>");
        EXPECT_EQ(i18n::controlText("Data.Hoje", "Hoje"), "Hoje mesmo");
        EXPECT_EQ(i18n::controlText("Data.Limpar", "Limpar"), "Limpar");
    }
    // A destroyed table is no longer consulted.
    EXPECT_EQ(i18n::controlText("Grid.SemDados", "<Nenhum registro>"), "<Nenhum registro>");

    i18n::ControlTexts missing;
    EXPECT_FALSE(missing.loadFile(dir.filePath("nao-existe.ini"), 1));
    EXPECT_FALSE(missing.isLoaded());
}

} // namespace
