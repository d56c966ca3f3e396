#pragma once
// Fast PDF device: generated pages written through libharu with the standard
// PDF fonts (Helvetica and its faces, the metric twins of the Arial the layouts
// are measured with), so nothing is embedded for the usual texts. A text with a
// character outside WinAnsi prints through an embedded Liberation Sans of the
// same metrics.
#include "document.h"

#include <QString>

namespace rpt {

struct PageRange {
    int first = 1; // 1-based
    int last = 0;  // 0: to the last page
};

// Writes the pages in `range` to `fileName`. The file appears whole or not at
// all: it is written beside the target under another name and renamed over it.
// Throws std::runtime_error, naming the file, when it cannot be written.
void writeHpdf(const Document& doc, const QString& fileName, PageRange range = {});

} // namespace rpt
