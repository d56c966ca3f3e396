#pragma once
// One message handed to an SMTP server through libcurl: a multipart/mixed of
// a multipart/alternative (plain text, HTML) and the attached files. STARTTLS
// is used where the server offers it, and demanded when a password is to be
// sent; smtps:// speaks TLS from the start.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace report {

struct CredenciaisSmtp {
    QString usuario; // empty: no authentication
    QString senha;
};

// The credentials file named by the installation: the user on its first line,
// the password on the second. Throws ErroEmail naming the file (never its
// contents) when it cannot be read.
CredenciaisSmtp LeCredenciais(const QString& arquivo);

struct MensagemEmail {
    QString servidor; // smtp://host:port or smtps://host:port
    QString remetente;
    QStringList destinatarios;
    QString assunto;
    QString texto;
    QString html;
    QStringList anexos; // files, attached under their own names
};

// The server refused, could not be reached or closed the connection: the
// message was not sent. what() is for the user; it never holds a password.
class ErroEmail : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes sent so far and in all (0 while unknown); false cancels.
using ProgressoEnvio = std::function<bool(qint64 enviados, qint64 total)>;

// Returns once the server has accepted the message for delivery (its reply to
// the end of the data); throws ErroEmail otherwise, and when `progresso`
// cancels.
void EnviaEmail(const MensagemEmail& m, const CredenciaisSmtp& credenciais = {},
                const ProgressoEnvio& progresso = {});

// A syntactically plain address (local@domain, no spaces, brackets or line
// breaks): anything else could add recipients or headers to the message.
bool EnderecoValido(const QString& endereco);

} // namespace report
