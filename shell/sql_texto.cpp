/*
 * Loads a statement's text from the Qt resource tree by its short name, decoding it as UTF-8.
 */
#include "sql_texto.h"

#include <QFile>
#include <stdexcept>

QString SqlTexto(const QString& nome) {
    QFile f(QStringLiteral(":/shell/sql/%1.sql").arg(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::logic_error("SQL resource missing: " + nome.toStdString());
    return QString::fromUtf8(f.readAll());
}
