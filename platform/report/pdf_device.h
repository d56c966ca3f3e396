#pragma once
// PDF device: writes generated pages to a PDF file (the reports' default file
// format). Throws std::runtime_error, naming the file, when it cannot be written.
#include "document.h"
#include "hpdf_device.h"

#include <QString>

namespace rpt {

// The reports' PDF files: the fast device on libharu (hpdf_device.h).
void writePdf(const Document& doc, const QString& fileName, PageRange range = {});

// The same pages painted by Qt's PDF writer, as the screen and the printer
// paint them; the benchmarks and the rendering tests compare against it.
void writeQtPdf(const Document& doc, const QString& fileName, int resolution = 1200);

} // namespace rpt
