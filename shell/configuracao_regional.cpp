/*
 * Puts the library's Brazilian regional settings in force at start-up.
 */
#include "configuracao_regional.h"

void AplicaConfiguracaoRegional() {
    i18n::setRegionalSettings(i18n::brazilianSettings());
}
