/*
 * Reads the replica's connection string from the file named by the environment variable, skipping
 * blank lines and '#' lines.
 */
#include "replica_configurada.h"

#include <QFile>
#include <QStringList>

namespace report {

ReplicaConfigurada LeReplicaConfigurada() {
    const QString arquivo = qEnvironmentVariable("DEMONSTRATIVO_REPLICA_FILE");
    if (arquivo.isEmpty())
        return {};
    QFile f(arquivo);
    // An unreadable file gives no conninfo and an error text, so the run reads on the primary.
    if (!f.open(QIODevice::ReadOnly))
        return {QString(),
                QStringLiteral("a configuração da réplica (%1) não pôde ser lida").arg(arquivo)};
    QStringList partes;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString t = linha.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#')))
            partes << t;
    }
    // Joining the lines with spaces turns key=value pairs written one per line into a single
    // conninfo.
    return {partes.join(QLatin1Char(' ')), QString()};
}

} // namespace report
