#pragma once
// Which of a document's bookmarks a PDF of some of its pages carries.
#include "document.h"

namespace rpt {

// True when the entry's group, or one of its own, starts on one of the
// `count` pages written from document page `first` (zero-based): an entry
// whose group starts earlier then opens the first page written.
bool outlineReaches(const OutlineNode& node, int first, int count);

} // namespace rpt
