#pragma once
// Qt's own texts (the print and file dialogs, standard buttons) in the active
// language of the library, from the translations Qt ships; without them a
// Portuguese user reads "Print", "Cancel" and "Options >>".
#include <QTranslator>
#include <memory>

namespace i18n {

class QtTranslations {
public:
    QtTranslations() = default;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Language by the dispatcher's index (1 Portuguese, 2 Spanish, 3 English).
    // Replaces what an earlier call installed; English, Qt's own language, or a
    // translation that is not installed leaves Qt's texts as they are. Needs
    // the application object; without one it does nothing.
    void follow(int language);

private:
    std::unique_ptr<QTranslator> installed_; // removes itself from the application
};

} // namespace i18n
