#pragma once
// LangDispatcher: the active language of the library. Window translators attach
// to it and follow every change; a translator that attaches takes the current
// language at once, so a window created after the host chose English opens in
// English.
#include "qt_translations.h"

#include <QStringList>
#include <set>

namespace i18n {

class WindowTranslator;

class LangDispatcher {
public:
    // Languages by index (1-based): 1 Portuguese (the design language), 2 Spanish, 3 English.
    static const QStringList& standardLanguages();

    explicit LangDispatcher(QStringList languages = standardLanguages());
    ~LangDispatcher();
    LangDispatcher(const LangDispatcher&) = delete;
    LangDispatcher& operator=(const LangDispatcher&) = delete;

    const QStringList& languages() const { return languages_; }
    int activeLanguage() const { return active_; }
    // Refuses an index outside its languages. Every attached translator then
    // switches; the new language is kept only once all of them took it (a
    // translator that refuses leaves every window and the dispatcher as they were).
    void setActiveLanguage(int language);

    // The dispatcher that new windows follow (the shared data module's); null
    // while none exists, and windows then stay in the design language. Qt's
    // own dialogs follow the main dispatcher's language too.
    static LangDispatcher* main();
    void makeMain();

private:
    friend class WindowTranslator;
    void attach(WindowTranslator* t) { translators_.insert(t); }
    void detach(WindowTranslator* t) { translators_.erase(t); }

    QStringList languages_;
    int active_ = 1;
    std::set<WindowTranslator*> translators_;
    QtTranslations qt_;
};

} // namespace i18n
