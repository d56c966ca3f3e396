/*
 * Reads the role password from the file named by an environment variable. It throws db::Error when
 * the variable is unset or the file cannot be read. Surrounding whitespace, such as a trailing
 * newline, is trimmed.
 */
#include "senha_papel.h"

#include "db_error.h"

#include <QFile>

QString SenhaPapel() {
    const QString arquivo = qEnvironmentVariable("DEMONSTRATIVO_ROLE_PASSWORD_FILE");
    if (arquivo.isEmpty())
        throw db::Error(QStringLiteral("A senha do papel ORBEX_USER não está configurada "
                                       "(DEMONSTRATIVO_ROLE_PASSWORD_FILE)."));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(
            QStringLiteral("Não foi possível ler a senha do papel ORBEX_USER (%1).").arg(arquivo));
    return QString::fromUtf8(f.readAll()).trimmed();
}
