// Every text of ours beside the toolbar's catalogue follows the chosen
// language: the export button, the export dialog and its report, the
// progress window, the preview's controls and status. A text of ours outside
// the language's catalogues fails the test. With DEMONSTRATIVO_CAPTURAS set to
// a folder, the window and the preview of each language are saved there as
// PNG, to be looked at.
#include "../sql/base_relatorio.h"
#include "application.h"
#include "catalogue.h"
#include "catalogues.h"
#include "datamodule_library.h"
#include "date_edit.h"
#include "funcoes_banco.h"
#include "generation_progress.h"
#include "modal.h"
#include "numedit.h"
#include "preview/preview.h"
#include "r_demonstrativo_resultado_venda_novo.h"
#include "report/viewer.h"
#include "shared_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Janela = TF_RDemonstrativoResultadoVendaNovo;

// The texts of one language in the catalogues, "%1" standing for a number.
class TextosDoIdioma {
public:
    // Builds one anchored pattern for each non-empty text of the given language. The texts come
    // from both the toolbar catalogue and the report's own catalogue in the resources. Blank
    // fields are skipped.
    explicit TextosDoIdioma(int idioma) {
        const i18n::Catalogue barra = i18n::Catalogue::fromFile(i18n::printForm5CataloguePath());
        const i18n::Catalogue nossos =
            i18n::Catalogue::fromFile(QStringLiteral(":/i18n/report_texts.sil"));
        for (const i18n::Catalogue* c : {&barra, &nossos})
            for (const i18n::CatalogueSection& s : c->sections())
                for (const i18n::CatalogueItem& item : s.items)
                    if (const QString t = item.text(idioma); !t.isEmpty()) {
                        QStringList partes;
                        // Splits on placeholders such as "%1" and escapes each literal part, so
                        // characters like "(" or "." in a caption match only themselves.
                        for (const QString& p :
                             t.split(QRegularExpression(QStringLiteral("%[0-9]"))))
                            partes << QRegularExpression::escape(p);
                        // Rejoins the parts around a number class. For example, a text "Page %1"
                        // would match "Page 12" or "Page 1.234" but not "Page x" or plain "Page".
                        const QString padrao = partes.join(QStringLiteral("[0-9.]+"));
                        // Anchored at both ends, so a text seen on screen must be a whole
                        // catalogue text, not merely contain one.
                        padroes_.push_back(
                            QRegularExpression(QStringLiteral("^") + padrao + QStringLiteral("$")));
                    }
    }
    // A text without letters (a page number, "...") belongs to every language.
    bool contem(const QString& texto) const {
        static const QRegularExpression letra(QStringLiteral("\\p{L}"));
        // The empty strings collected from unset tooltips and titles also pass here, so they never
        // count as outside the language.
        if (!texto.contains(letra))
            return true;
        // A linear scan over the patterns of both catalogues; the first match is enough.
        for (const QRegularExpression& p : padroes_)
            if (p.match(texto).hasMatch())
                return true;
        return false;
    }

private:
    std::vector<QRegularExpression> padroes_;
};

// What a window shows of its own: its title, its buttons' captions and hints,
// labels, list entries, tabs and menu entries.
QStringList textos(QWidget& w) {
    // Starts with the title. Empty texts from unset tooltips are included and later accepted by
    // contem.
    QStringList out{w.windowTitle()};
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        out << b->text() << b->toolTip();
    for (QLabel* l : w.findChildren<QLabel*>())
        out << l->text();
    for (QComboBox* c : w.findChildren<QComboBox*>()) {
        out << c->toolTip();
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    }
    for (QTabBar* t : w.findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
            out << t->tabText(i);
    // QAction covers menu and toolbar entries; only their text is taken, not their tooltips.
    for (QAction* a : w.findChildren<QAction*>())
        out << a->text();
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        out << e->toolTip();
    return out;
}

// Returns each distinct text the language's catalogues do not account for. An empty list means the
// window passed; otherwise the list is what the failure message prints.
QStringList fora(const QStringList& vistos, const TextosDoIdioma& idioma) {
    QStringList out;
    for (const QString& t : vistos)
        if (!idioma.contem(t))
            out << t;
    out.removeDuplicates();
    return out;
}

// Saves only when the environment variable names a folder; ordinary runs write no image.
void captura(QWidget& w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("DEMONSTRATIVO_CAPTURAS");
    if (!pasta.isEmpty())
        w.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

class Idiomas : public sqltest::BaseRelatorio {
protected:
    // Order matters: the base suite comes first, since it provides tdb. Then the data module is
    // bound to the test database's handle. Last come the shared lookup dialogs, given a callable
    // returning Data_Base(). Teardown undoes these steps in reverse.
    static void SetUpTestSuite() {
        BaseRelatorio::SetUpTestSuite();
        modulo = std::make_unique<TDataModule_Library>(QString());
        // The global is set to the suite's module here and cleared in teardown before the module
        // is destroyed.
        DataModule_Library = modulo.get();
        modulo->Database1.bindHandle(tdb->handle());
        lookup::createSharedDialogs([]() -> db::Database& { return Data_Base(); },
                                    app::application().ownerWindow());
    }
    static void TearDownTestSuite() {
        lookup::releaseSharedDialogs();
        DataModule_Library = nullptr;
        modulo.reset();
        BaseRelatorio::TearDownTestSuite();
    }
    static inline std::unique_ptr<TDataModule_Library> modulo;
};

TEST_F(Idiomas, WindowPreviewExportAndProgressSpeakTheChosenLanguage) {
    QStandardPaths::setTestModeEnabled(true); // the remembered folder stays the test's
    exec(QStringLiteral("select pkg_orbex.set_empresa(1)"));
    item();
    QTemporaryDir pasta;
    // Indexed by language number 1 to 3; index 0 is padding.
    const char* const nomes[] = {"", "portugues", "espanhol", "ingles"};
    for (int idioma : {1, 2, 3}) {
        SCOPED_TRACE(nomes[idioma]);
        const TextosDoIdioma catalogo(idioma);
        // Set before the window is built, so the window starts in this language.
        DataModule_Library->siLangDispatcher_Main.setActiveLanguage(idioma);
        Janela janela;
        janela.show();
        QApplication::setActiveWindow(&janela);
        // The window must be active before clicks are sent to its buttons.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // Fills the filters so generation and export have a warehouse and the March 2026 period.
        // Dates are typed as dd/MM/yyyy.
        janela.dbeAlmoxarifado->setText(QStringLiteral("1"));
        janela.cxDataInicial->setText(QStringLiteral("01/03/2026"));
        janela.cxDataFinal->setText(QStringLiteral("31/03/2026"));

        // The toolbar; the filter panel's labels stay as they are.
        QStringList barra;
        // Only the four toolbar buttons are checked, since the filter panel keeps its labels.
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(janela.B_Visualiza),
                                   static_cast<QAbstractButton*>(janela.B_Imprime),
                                   static_cast<QAbstractButton*>(janela.B_Exportar),
                                   static_cast<QAbstractButton*>(janela.B_Sair)})
            barra << b->text() << b->toolTip();
        EXPECT_EQ(fora(barra, catalogo), QStringList());
        captura(janela, QStringLiteral("janela-") + QString::fromLatin1(nomes[idioma]));

        // These hooks last for this iteration, on top of the ones main installs. Each assignment
        // to onModal replaces the handler before the next modal window opens.
        app::ScopedModalHooks hooks;
        QStringList preview;
        hooks.onModal = [&](QWidget& w) {
            auto& p = static_cast<TF_Preview&>(w);
            // Waits until the viewer finishes generating, then lets queued events run, before
            // reading the preview's texts.
            while (p.viewer()->isGenerating())
                QTest::qWait(10);
            QTest::qWait(50);
            preview = textos(p);
            captura(p, QStringLiteral("preview-") + QString::fromLatin1(nomes[idioma]));
            // Closing the preview ends the modal call, so the mouseClick below returns.
            p.close();
        };
        QTest::mouseClick(janela.B_Visualiza, Qt::LeftButton);
        // An empty list means the hook never ran, that is, no modal preview opened.
        ASSERT_FALSE(preview.isEmpty());
        EXPECT_EQ(fora(preview, catalogo), QStringList());

        QStringList exportar;
        // Gives each language its own file in the temporary folder, r1 to r3.
        const QString arquivo = pasta.filePath(QStringLiteral("r%1").arg(idioma));
        hooks.onModal = [&](QWidget& w) {
            auto& d = static_cast<QFileDialog&>(w);
            exportar << d.windowTitle() << d.nameFilters();
            // The widget-based QFileDialog names its file field "fileNameEdit". Typing a full path
            // there and pressing Return accepts the dialog.
            auto* nome = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nome, nullptr);
            nome->setText(arquivo);
            QTest::keyClick(nome, Qt::Key_Return);
        };
        QTest::mouseClick(janela.B_Exportar, Qt::LeftButton);
        // After the export returns, the confirmation box is found by object name under the window.
        // Its title, text and button captions join the texts checked.
        auto* exportado = janela.findChild<QMessageBox*>(QStringLiteral("dlgExportado"));
        ASSERT_NE(exportado, nullptr);
        exportar << exportado->windowTitle() << exportado->text();
        for (QAbstractButton* b : exportado->buttons())
            exportar << b->text();
        EXPECT_EQ(fora(exportar, catalogo), QStringList());
        // Only the file name is checked, since the folder is the temporary one.
        EXPECT_TRUE(exportado->informativeText().contains(QFileInfo(arquivo).fileName()));

        // Constructing the progress helper creates its dialog under the window. The dialog's texts
        // are checked without running a generation.
        forms::GenerationProgress progresso(&janela);
        auto* dialogo = janela.findChild<QProgressDialog*>(QStringLiteral("dlgProgresso"));
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(fora(textos(*dialogo), catalogo), QStringList());
    }
    // Restores language 1, so later tests sharing the dispatcher start in the design language.
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(1);
}

} // namespace
