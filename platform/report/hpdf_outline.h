#pragma once
// The bookmarks of a PDF file: the document's outline of groups, each entry
// jumping to the page where its group starts, so that a month of several
// thousand pages can be walked in any PDF reader.
#include "document.h"

#include <hpdf.h>
#include <vector>

namespace rpt {

// `pages[i]` is the PDF page that shows document page `firstPage + i`
// (zero-based). Entries whose group starts outside the pages written are left
// out unless one of theirs starts inside: such an entry then opens the first
// page written. Texts go as UTF-16 whatever their characters.
void writeHpdfOutline(HPDF_Doc pdf, const std::vector<OutlineNode>& outline,
                      const std::vector<HPDF_Page>& pages, int firstPage);

} // namespace rpt
