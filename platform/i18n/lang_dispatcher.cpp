#include "lang_dispatcher.h"

#include "i18n_error.h"
#include "window_translator.h"

#include <vector>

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
    if (language < 1 || language > languages_.size())
        throw Error(QStringLiteral("Índice de idioma inválido: %1.").arg(language));
    // All or nothing: a window that refuses the language puts back the ones that
    // already took it, and the dispatcher keeps the language it had.
    std::vector<WindowTranslator*> switched;
    try {
        for (WindowTranslator* t : std::set<WindowTranslator*>(translators_)) {
            const int before = t->language();
            t->setLanguage(language);
            if (before != language)
                switched.push_back(t);
        }
    } catch (...) {
        for (WindowTranslator* t : switched)
            try {
                t->setLanguage(active_);
            } catch (...) {
                // it took the language before, so it takes it back
            }
        throw;
    }
    active_ = language;
    if (g_main == this)
        qt_.follow(language);
}

LangDispatcher* LangDispatcher::main() {
    return g_main;
}

void LangDispatcher::makeMain() {
    if (g_main && g_main != this)
        g_main->qt_.follow(0); // no language: Qt's texts are the new main's alone
    g_main = this;
    qt_.follow(active_);
}

} // namespace i18n
