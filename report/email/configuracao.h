#pragma once
// What the installation says about mail and the company's clock, from the
// file /etc/demonstrativo/demonstrativo.conf (DEMONSTRATIVO_CONFIG names
// another). Read when asked, never cached: a scheduled run sees today's file.
//
//   [empresa]
//   fuso=America/Sao_Paulo
//   [email]
//   servidor=smtp://mail.example.com:587
//   remetente=relatorios@example.com
//   credenciais=/etc/demonstrativo/smtp-credenciais
//
// DEMONSTRATIVO_SMTP_CREDENCIAIS, when set, names the credentials file instead
// (the scheduled service's credential).
#include <QString>

namespace report {

struct ConfiguracaoInstalacao {
    QString fuso = QStringLiteral("America/Sao_Paulo");
    QString servidorEmail; // empty: no mail server, the window offers no mail
    QString remetente;
    QString arquivoCredenciais; // empty: no authentication
};

ConfiguracaoInstalacao LeConfiguracao();

} // namespace report
