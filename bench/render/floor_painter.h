#pragma once
// The floor of the benchmark: generated pages painted straight to a PDF with
// QPainter, as little code between the display list and the painter as can be.
#include "report/document.h"

#include <QString>

namespace bench {

void paintFloor(const rpt::Document& doc, const QString& fileName);

} // namespace bench
