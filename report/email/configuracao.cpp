/*
 * Builds the installation settings afresh on each call from the INI file named by
 * DEMONSTRATIVO_CONFIG, or from the fixed default path, trimming every value.
 */
#include "configuracao.h"

#include <QSettings>

namespace report {

ConfiguracaoInstalacao LeConfiguracao() {
    QString arquivo = qEnvironmentVariable("DEMONSTRATIVO_CONFIG");
    if (arquivo.isEmpty())
        arquivo = QStringLiteral("/etc/demonstrativo/demonstrativo.conf");
    const QSettings s(arquivo, QSettings::IniFormat);
    ConfiguracaoInstalacao c;
    // A missing key keeps the struct's default zone, and the mail keys default to empty.
    c.fuso = s.value(QStringLiteral("empresa/fuso"), c.fuso).toString().trimmed();
    c.servidorEmail = s.value(QStringLiteral("email/servidor")).toString().trimmed();
    c.remetente = s.value(QStringLiteral("email/remetente")).toString().trimmed();
    c.arquivoCredenciais = s.value(QStringLiteral("email/credenciais")).toString().trimmed();
    // A scheduled service is handed the file where systemd put its credential.
    if (const QString servico = qEnvironmentVariable("DEMONSTRATIVO_SMTP_CREDENCIAIS");
        !servico.isEmpty())
        c.arquivoCredenciais = servico;
    return c;
}

} // namespace report
