#pragma once
// The library's regional settings: Brazilian Portuguese, short dates "dd/mm/yyyy",
// decimal comma and thousands point. They are the library's own object
// (i18n::regionalSettings()); every number and date the library converts to or
// from text follows it. The host process's default locale is never touched: it
// formats the host's own windows.
#include "regional_settings.h"

#include <QString>

// Start-up: puts the Brazilian settings in force (again, after a LibExit).
void AplicaConfiguracaoRegional();

inline QString FormatoDataCurta() {
    return i18n::regionalSettings().shortDateFormat;
}
