/*
 * Tests a bookmark subtree against the window of written pages, checking the entry first and then
 * its children depth-first.
 */
#include "pdf_outline.h"

#include <algorithm>

namespace rpt {

bool outlineReaches(const OutlineNode& node, int first, int count) {
    // With first 5 and count 3, a group starting on page 7 gives 7-5 = 2, below 3, so it is
    // reached.
    return (node.page >= first && node.page - first < count) ||
           std::any_of(node.children.begin(), node.children.end(), [&](const OutlineNode& child) {
               return outlineReaches(child, first, count);
           });
}

} // namespace rpt
