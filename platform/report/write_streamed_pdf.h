#pragma once
// The usual PDF: every text prints in a standard font, and the pages go to
// the file as they are painted.
#include "document.h"
#include "page_range.h"
#include "pdf_writing.h"

#include <QString>

namespace rpt {

// Writes the pages in `range` to `path`. Throws NeedsEmbeddedFont at the
// first text outside WinAnsi, FileWriteError when the file cannot be written.
void writeStreamedPdf(const Document& doc, const QString& path, PageRange range,
                      PageProgress& progress);

} // namespace rpt
