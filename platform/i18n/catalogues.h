#pragma once
// The translation catalogues compiled into the library, by window class.
#include <QString>

namespace i18n {

// The report window base: captions and hints of the report toolbar.
inline QString printForm5CataloguePath() {
    return QStringLiteral(":/i18n/TF_Print_Form5.sil");
}

} // namespace i18n
