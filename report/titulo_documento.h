#pragma once
// The statement's title as the reader meets it outside the pages: a PDF's
// and a workbook's properties, the preview's outline, a suggested file name.
#include "filtros.h"

#include <QString>

namespace report {

QString TituloRelatorio();
// "01/03/2026 a 31/03/2026" in the given date format.
QString TextoPeriodo(const Periodo& periodo, const QString& formatoData);
// The title and the period: "Demonstrativo de Resultado de Venda - 01/03/2026 a 31/03/2026".
QString TituloDocumento(const Periodo& periodo);

} // namespace report
