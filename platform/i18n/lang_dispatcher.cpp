#include "lang_dispatcher.h"

#include "i18n_error.h"
#include "window_translator.h"

namespace i18n {
namespace {

LangDispatcher* g_main = nullptr;

} // namespace

const QStringList& LangDispatcher::standardLanguages() {
    static const QStringList names = {QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                      QStringLiteral("English")};
    return names;
}

LangDispatcher::LangDispatcher(QStringList languages) : languages_(std::move(languages)) {}

LangDispatcher::~LangDispatcher() {
    for (WindowTranslator* t : std::set<WindowTranslator*>(translators_))
        t->dispatcherGone();
    if (g_main == this)
        g_main = nullptr;
}

void LangDispatcher::setActiveLanguage(int language) {
    if (language < 1)
        throw Error(QStringLiteral("Índice de idioma inválido: %1.").arg(language));
    active_ = language;
    for (WindowTranslator* t : std::set<WindowTranslator*>(translators_))
        t->setLanguage(language);
}

LangDispatcher* LangDispatcher::main() {
    return g_main;
}

void LangDispatcher::makeMain() {
    g_main = this;
}

} // namespace i18n
