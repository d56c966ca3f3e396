#pragma once
// The texts the report engine and its viewer draw themselves (page and progress
// messages, the side panel's tabs), in the main dispatcher's active language.
// They live in the catalogue ":/i18n/report_texts.sil", section stStrings_Unicode,
// keyed by name; a language without a text of its own shows the Portuguese one,
// and with no dispatcher the texts are Portuguese.
#include <QString>

namespace i18n {

// Reads the catalogue. The library's start-up calls it so that a missing
// catalogue shows at once; throws i18n::Error then.
void loadReportTexts();

// One text by key ("PageOf", "GeneratingPage", ...); read on first use when the
// start-up did not. An unknown key comes back as it is.
QString reportText(const char* key);

} // namespace i18n
