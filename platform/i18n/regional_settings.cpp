/*
 * Holds one process-wide RegionalSettings, built as the Brazilian settings on first access and
 * replaced whole by setRegionalSettings.
 */
#include "regional_settings.h"

namespace i18n {
namespace {

RegionalSettings& current() {
    // Built on the first call, free of any static initialization order.
    static RegionalSettings settings = brazilianSettings();
    return settings;
}

} // namespace

RegionalSettings brazilianSettings() {
    return {QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("dd/MM/yyyy")};
}

const RegionalSettings& regionalSettings() {
    return current();
}

void setRegionalSettings(RegionalSettings settings) {
    current() = std::move(settings);
}

} // namespace i18n
