/*
 * Installs the qtbase translation Qt ships for the library's language, holding at most one
 * installed translator in installed_.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace i18n {

namespace {

QString qtLocale(int language) {
    switch (language) {
    case 1:
        return QStringLiteral("pt_BR");
    case 2:
        return QStringLiteral("es");
    default:
        return {};
    }
}

} // namespace

void QtTranslations::follow(int language) {
    if (!QCoreApplication::instance())
        return;
    // Removed before the new language is looked up, so switching to English, or a failed load,
    // also drops an earlier Portuguese or Spanish translation.
    installed_.reset();
    const QString locale = qtLocale(language);
    if (locale.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + locale,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
}

} // namespace i18n
