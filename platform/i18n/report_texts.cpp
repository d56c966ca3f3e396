/*
 * Serves report-engine texts from one lazily loaded catalogue in the main dispatcher's language,
 * falling back to Portuguese and then to the key itself.
 */
#include "report_texts.h"

#include "catalogue.h"
#include "lang_dispatcher.h"

#include <optional>

namespace i18n {
namespace {

const QString kStrings = QStringLiteral("stStrings_Unicode");

std::optional<Catalogue>& catalogue() {
    static std::optional<Catalogue> loaded;
    return loaded;
}

const Catalogue& loaded() {
    if (!catalogue())
        loadReportTexts();
    return *catalogue();
}

} // namespace

void loadReportTexts() {
    // A throwing load leaves the optional empty, so the next call tries again.
    if (!catalogue())
        catalogue() = Catalogue::fromFile(QStringLiteral(":/i18n/report_texts.sil"));
}

QString reportText(const char* key) {
    const QString name = QString::fromLatin1(key);
    const LangDispatcher* dispatcher = LangDispatcher::main();
    const int language = dispatcher ? dispatcher->activeLanguage() : 1;
    const Catalogue& texts = loaded();
    QString text = texts.text(kStrings, name, language);
    // For example, a key whose Spanish text is empty shows its Portuguese one under language 2.
    if (text.isEmpty())
        text = texts.text(kStrings, name, 1);
    return text.isEmpty() ? name : text;
}

} // namespace i18n
