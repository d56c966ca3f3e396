// Switching a window between languages from its catalogue: toolbar captions and
// hints, the window caption keyed by name or class, fonts, and the refusals.
#include "catalogue.h"
#include "catalogues.h"
#include "i18n_error.h"
#include "lang_dispatcher.h"
#include "window_translator.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// Stand-ins with the class names the catalogue keys on.
class TF_Print_Form5 : public QWidget {
    Q_OBJECT
public:
    // Creates one tool button per toolbar key, each named as the catalogue keys it and captioned
    // "design". Any translated text therefore differs visibly from the design text.
    TF_Print_Form5() {
        for (const char* name : {"B_Visualiza", "B_Imprime", "B_Envia", "B_Exportar", "B_Sair"}) {
            auto* b = new QToolButton(this);
            b->setObjectName(name);
            b->setText(QStringLiteral("design"));
        }
    }
    // Finds the button by object name. The name must be one of the five created in the
    // constructor.
    QString caption(const char* name) const { return findChild<QToolButton*>(name)->text(); }
    QString hint(const char* name) const { return findChild<QToolButton*>(name)->toolTip(); }
};

// Differs only in class name, so a caption keyed on TF_Print_Form5 does not match it.
class TF_Relatorio : public TF_Print_Form5 {
    Q_OBJECT
};

namespace {

using i18n::Catalogue;
using i18n::LangDispatcher;
using i18n::WindowTranslator;

Catalogue printForm5() {
    return Catalogue::fromFile(i18n::printForm5CataloguePath());
}

TEST(WindowTranslator, ToolbarFollowsTheDispatcherAndComesBack) {
    LangDispatcher dispatcher;
    TF_Print_Form5 w;
    // The translator applies the dispatcher's active language at construction and again on each
    // setActiveLanguage.
    WindowTranslator t(&w, printForm5(), "siLang_F_Print_Form5", &dispatcher);

    struct Expect {
        int language;
        const char *visualiza, *imprime, *sair, *hintSair, *title, *exportar;
    };
    // Ending on language 1 checks that switching back restores the Portuguese texts, not only that
    // the first switch worked.
    const Expect cases[] = {
        {2, "&Ver", "&Imprime", "&Salir", "Cierre la ventana", "Reporte", "E&xportar"},
        {3, "&View", "&Print", "E&xit", "Close the window", "Report", "E&xport"},
        {1, "&Visualiza", "&Imprime", "&Sair", "Fechar a janela", "Relatorio", "E&xportar"},
    };
    for (const Expect& e : cases) {
        dispatcher.setActiveLanguage(e.language);
        EXPECT_EQ(t.language(), e.language);
        EXPECT_EQ(w.caption("B_Visualiza"), e.visualiza);
        EXPECT_EQ(w.caption("B_Imprime"), e.imprime);
        EXPECT_EQ(w.caption("B_Sair"), e.sair);
        EXPECT_EQ(w.hint("B_Sair"), e.hintSair);
        EXPECT_EQ(w.windowTitle(), e.title);
        EXPECT_EQ(w.caption("B_Exportar"), e.exportar);
    }
}

TEST(WindowTranslator, ADerivedWindowKeepsItsOwnCaptionAndStartsInTheActiveLanguage) {
    LangDispatcher dispatcher;
    // Set before the window and translator exist, so the translator's first application must pick
    // up language 3.
    dispatcher.setActiveLanguage(3);
    TF_Relatorio w;
    w.setObjectName("F_RDemonstrativoResultadoVendaNovo");
    w.setWindowTitle("Demonstrativo de Resultado de Vendas");
    WindowTranslator t(&w, printForm5(), "siLang_F_Print_Form5", &dispatcher);

    EXPECT_EQ(w.caption("B_Visualiza"), "&View");
    EXPECT_EQ(w.hint("B_Imprime"), "Print the report");
    // The catalogue's window caption keys on the TF_Print_Form5 class, which this subclass is not,
    // so the window's own title stays.
    EXPECT_EQ(w.windowTitle(), "Demonstrativo de Resultado de Vendas");

    // The window's own name is a key as well.
    Catalogue byName;
    byName.addItem("stCaptions_Unicode", {"F_RDemonstrativoResultadoVendaNovo", {"A", "B", "C"}});
    WindowTranslator named(&w, byName, "siLang_named", &dispatcher);
    // With the object name as key, language 3 takes the third field.
    EXPECT_EQ(w.windowTitle(), "C");
}

// The sink is global and receives each dialog caption key and its text, so it is cleared at the
// end.
TEST(WindowTranslator, DialogCaptionsGoToTheSinkInTheWindowsLanguage) {
    QHash<QString, QString> captions;
    i18n::setDialogCaptionSink(
        [&](const QString& key, const QString& text) { captions.insert(key, text); });
    LangDispatcher dispatcher;
    TF_Print_Form5 w;
    WindowTranslator t(&w, printForm5(), "siLang", &dispatcher);
    // Language 1 is applied at construction and already fills the sink.
    EXPECT_EQ(captions.value("Warning"), "Warning");
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(captions.value("Warning"), "Advertencia");
    EXPECT_EQ(captions.value("No To All"), "N&o a todo");
    // Gives 15 distinct keys. QHash::insert overwrites on the second language, so switching does
    // not grow the hash.
    EXPECT_EQ(captions.size(), 15);
    i18n::setDialogCaptionSink({});
}

// A key naming no child and an empty key must both be ignored without throwing, while the valid
// B_Sair entry still applies.
TEST(WindowTranslator, KeysThatNameNothingAreSkipped) {
    Catalogue c;
    c.addItem("stCaptions_Unicode", {"B_Inexistente", {"x", "y", "z"}});
    c.addItem("stHints_Unicode", {"", {"x", "y", "z"}});
    c.addItem("stCaptions_Unicode", {"B_Sair", {"&Sair", "&Salir", "E&xit"}});
    LangDispatcher dispatcher;
    TF_Print_Form5 w;
    WindowTranslator t(&w, c, "siLang", &dispatcher);
    EXPECT_NO_THROW(dispatcher.setActiveLanguage(3));
    EXPECT_EQ(w.caption("B_Sair"), "E&xit");
}

// Font families apply only to a widget that has set its own font. A charset name is stored as a
// "charset" property, and an unknown name sets none. An empty field for a language leaves the
// current font as it is: after switching to 2 the family is still "Serif Teste".
TEST(WindowTranslator, FontsApplyOnlyToOwnFontsAndEmptyFieldsKeepTheDesignFont) {
    Catalogue c;
    c.addItem("stFonts_Unicode", {"B_Visualiza", {"Serif Teste", "", ""}});
    c.addItem("stFonts_Unicode", {"B_Sair", {"Serif Teste", "", ""}});
    c.addItem("stCharSets_Unicode", {"B_Sair", {"DEFAULT_CHARSET", "", ""}});
    c.addItem("stCharSets_Unicode", {"B_Imprime", {"NOT_A_CHARSET", "", ""}});
    TF_Print_Form5 w;
    auto* sair = w.findChild<QToolButton*>("B_Sair");
    // Setting a font explicitly is what makes B_Sair take the catalogue font. B_Visualiza has the
    // same entry but no font of its own.
    sair->setFont(QFont("Mono Teste"));
    LangDispatcher dispatcher;
    WindowTranslator t(&w, c, "siLang", &dispatcher);

    EXPECT_EQ(sair->font().family(), "Serif Teste");
    EXPECT_NE(w.findChild<QToolButton*>("B_Visualiza")->font().family(), "Serif Teste");
    EXPECT_EQ(sair->property("charset").toString(), "DEFAULT_CHARSET");
    EXPECT_FALSE(w.findChild<QToolButton*>("B_Imprime")->property("charset").isValid());
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(sair->font().family(), "Serif Teste");
}

TEST(WindowTranslator, LanguagesOutsideTheListAreRefusedAtTheDispatcher) {
    LangDispatcher dispatcher;
    // 0 and 4 lie just outside the default three languages. Each throws, and the active language
    // stays 1.
    for (int fora : {0, 4}) {
        EXPECT_THROW(dispatcher.setActiveLanguage(fora), i18n::Error) << fora;
        EXPECT_EQ(dispatcher.activeLanguage(), 1);
    }
    // Nothing was stored, so a window created afterwards opens normally.
    TF_Print_Form5 w;
    EXPECT_NO_THROW(WindowTranslator(&w, printForm5(), "siLang", &dispatcher));
}

// A dispatcher that knows a language its windows lack: the switch is all or
// nothing, whichever window refuses.
TEST(WindowTranslator, ALanguageOneWindowRefusesChangesNoWindowAndIsNotStored) {
    // The dispatcher lists four languages while the catalogue carries three, so the translators
    // refuse a switch to 4.
    LangDispatcher dispatcher({"Portuguese", "Spanish", "English", "French"});
    dispatcher.setActiveLanguage(2);
    TF_Print_Form5 a, b;
    WindowTranslator ta(&a, printForm5(), "siLangA", &dispatcher);
    WindowTranslator tb(&b, printForm5(), "siLangB", &dispatcher);
    // After the refusal both windows stay in Spanish and both translators stay at 2.
    EXPECT_THROW(dispatcher.setActiveLanguage(4), i18n::Error);
    EXPECT_EQ(dispatcher.activeLanguage(), 2);
    for (const TF_Print_Form5* w : {&a, &b})
        EXPECT_EQ(w->caption("B_Sair"), "&Salir");
    EXPECT_EQ(ta.language(), 2);
    EXPECT_EQ(tb.language(), 2);
    TF_Print_Form5 c;
    // A window created after the refusal opens in language 2, which shows that 4 was never stored.
    WindowTranslator tc(&c, printForm5(), "siLangC", &dispatcher);
    EXPECT_EQ(c.caption("B_Sair"), "&Salir");
}

TEST(WindowTranslator, FollowsTheMainDispatcherAndOutlivesIt) {
    TF_Print_Form5 w;
    {
        // Without a dispatcher argument the translator follows LangDispatcher::main(), and there
        // is none yet.
        WindowTranslator alone(&w, printForm5(), "siLang");
        EXPECT_EQ(alone.language(), 1); // no dispatcher: the design language
    }
    auto dispatcher = std::make_unique<LangDispatcher>();
    // Makes this the dispatcher that translators built without an explicit one follow.
    dispatcher->makeMain();
    dispatcher->setActiveLanguage(2);
    WindowTranslator t(&w, printForm5(), "siLang");
    EXPECT_EQ(w.caption("B_Sair"), "&Salir");
    // Destroying the main dispatcher clears main(). The translator outlives it and can still
    // switch through setLanguage.
    dispatcher.reset();
    EXPECT_EQ(LangDispatcher::main(), nullptr);
    EXPECT_NO_THROW(t.setLanguage(3));
}

// Qt's own buttons and dialogs speak the main dispatcher's language, and
// return to Qt's English once it is gone.
TEST(LangDispatcher, QtsOwnTextsFollowTheMainLanguage) {
    // Asks for Qt's own "Cancel" in the QPlatformTheme context, the one standard buttons use.
    auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    auto dispatcher = std::make_unique<LangDispatcher>();
    dispatcher->makeMain();
    // Becoming main installs translations for the active language, 1, hence the Portuguese text.
    EXPECT_EQ(cancel(), "Cancelar");
    dispatcher->setActiveLanguage(3);
    EXPECT_EQ(cancel(), "Cancel");
    dispatcher->setActiveLanguage(2);
    EXPECT_EQ(cancel(), "Cancelar");
    dispatcher.reset();
    // With no main dispatcher, Qt falls back to its untranslated English.
    EXPECT_EQ(cancel(), "Cancel");
}

} // namespace

#include "window_translator_test.moc"
