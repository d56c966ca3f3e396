#pragma once
// The pages painted by Qt's PDF writer, as the screen and the printer paint
// them; the benchmarks and the rendering tests compare the reports' own PDF
// files (pdf_file.h) against it.
#include "document.h"

#include <QString>

namespace rpt {

void writeQtPdf(const Document& doc, const QString& fileName, int resolution = 1200);

} // namespace rpt
