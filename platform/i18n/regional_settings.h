#pragma once
// The library's regional settings: the locale every number and date the library
// writes or reads as text follows (Brazilian Portuguese: decimal comma, thousands
// point, short dates "dd/MM/yyyy"). They belong to the library alone; the host
// process's default locale is the host's business and the library never changes it.
#include <QLocale>
#include <QString>

namespace i18n {

struct RegionalSettings {
    QLocale locale;
    QString shortDateFormat;
};

// Brazilian Portuguese, short dates "dd/MM/yyyy".
RegionalSettings brazilianSettings();

// The settings in force; Brazilian until replaced.
const RegionalSettings& regionalSettings();
void setRegionalSettings(RegionalSettings settings);

inline const QLocale& locale() {
    return regionalSettings().locale;
}

} // namespace i18n
