#pragma once
// A PDF with a text the standard fonts cannot print: libharu embeds a font
// for it and keeps the document until it saves it whole.
#include "document.h"
#include "page_range.h"
#include "pdf_writing.h"

#include <QString>

namespace rpt {

// Writes the pages in `range` to `path`; throws FileWriteError when the file
// cannot be written.
void writePdfThroughLibharu(const Document& doc, const QString& path, PageRange range,
                            PageProgress& progress);

} // namespace rpt
