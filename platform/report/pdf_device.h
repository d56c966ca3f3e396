#pragma once
// PDF device: writes generated pages to a PDF file (the reports' default file
// format). Throws std::runtime_error when the file cannot be written.
#include "document.h"

#include <QString>

namespace rpt {

void writePdf(const Document& doc, const QString& fileName, int resolution = 1200);

} // namespace rpt
