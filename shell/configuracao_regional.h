#pragma once
// The process's regional settings the library relies on: Brazilian Portuguese,
// short dates "dd/MM/yyyy", decimal comma and thousands point. Every conversion
// between a date or number and text that names no format of its own follows
// QLocale() afterwards.
#include <QString>

void AplicaConfiguracaoRegional();

inline QString FormatoDataCurta() {
    return QStringLiteral("dd/MM/yyyy");
}
