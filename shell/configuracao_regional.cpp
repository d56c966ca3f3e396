#include "configuracao_regional.h"

#include <QLocale>

void AplicaConfiguracaoRegional() {
    // Brazilian Portuguese already writes short dates as dd/MM/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}
