/*
 * Builds the report's title and its period text, joining them with a dash; the document title uses
 * dd/MM/yyyy dates.
 */
#include "titulo_documento.h"

namespace report {

QString TituloRelatorio() {
    return QStringLiteral("Demonstrativo de Resultado de Venda");
}

QString TextoPeriodo(const Periodo& periodo, const QString& formatoData) {
    return QStringLiteral("%1 a %2").arg(periodo.inicial.toString(formatoData),
                                         periodo.final.toString(formatoData));
}

QString TituloDocumento(const Periodo& periodo) {
    return TituloRelatorio() + QStringLiteral(" - ") +
           TextoPeriodo(periodo, QStringLiteral("dd/MM/yyyy"));
}

} // namespace report
