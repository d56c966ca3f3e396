#pragma once
// The reports' PDF files. The usual document is streamed: its pages go to the
// file as they are painted, in the standard PDF fonts (Helvetica and its
// faces, the metric twins of the Arial the layouts are measured with), so
// nothing is embedded. A document with a text outside WinAnsi goes through
// libharu instead, which embeds a Liberation font of the same metrics for it.
#include "document.h"
#include "generator.h"
#include "page_range.h"

#include <QString>

namespace rpt {

// Writes the pages in `range` to `fileName`, through writeWhole: the file
// appears whole or not at all, and a file it replaces keeps its mode and its
// links. `progress` hears of each page written (Progress::writing set) and
// cancels the writing by returning false: nothing is left of the new file and
// the old one stays. False when cancelled. Throws PageRangeError when the
// range holds no page, FileWriteError (naming the file) when it cannot be
// written.
bool writePdf(const Document& doc, const QString& fileName, PageRange range = {},
              const ProgressFn& progress = {});

} // namespace rpt
