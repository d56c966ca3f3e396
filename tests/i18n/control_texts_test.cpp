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

// The file installed beside the library gives every key the controls ask for
// in each of its languages, and a text that shows a value keeps its place.
TEST(ControlTexts, TheShippedFileGivesEveryKeyInEachLanguage) {
    const QString path = QStringLiteral(DEMO_SHIPPED_CONTROL_TEXTS);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    int sections = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.trimmed().startsWith('['))
            ++sections;
    ASSERT_GE(sections, 2);
    for (int section = 0; section < sections; ++section) {
        i18n::ControlTexts texts;
        ASSERT_TRUE(texts.loadFile(path, section));
        for (const i18n::ControlTextKey& k : i18n::kControlTextKeys) {
            SCOPED_TRACE(testing::Message() << "section " << section << ", " << k.key);
            const QString text = texts.text(QString::fromLatin1(k.key));
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(text.contains(QLatin1String("%1")),
                      QString::fromUtf8(k.builtIn).contains(QLatin1String("%1")))
                << text.toStdString();
        }
    }
}

} // namespace
