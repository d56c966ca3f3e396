/*
 * Turns the document's outline tree into libharu bookmarks, nested as the tree is, skipping nodes
 * that outlineReaches says do not touch the written pages. writeHpdfOutline hands the roots to a
 * temporary OutlineWriter with no parent, and write recurses with each new entry as its children's
 * parent.
 */
#include "hpdf_outline.h"

#include "pdf_outline.h"

#include <algorithm>

namespace rpt {

namespace {

class OutlineWriter {
public:
    OutlineWriter(HPDF_Doc pdf, const std::vector<HPDF_Page>& pages, int firstPage)
        : pdf_(pdf), pages_(pages), first_(firstPage), encoder_(HPDF_GetEncoder(pdf, "UTF-8")) {}

    void write(HPDF_Outline parent, const std::vector<OutlineNode>& nodes) {
        for (const OutlineNode& node : nodes) {
            if (!outlineReaches(node, first_, int(pages_.size())))
                continue;
            const QByteArray title = node.text.toUtf8();
            HPDF_Outline entry = HPDF_CreateOutline(pdf_, parent, title.constData(), encoder_);
            if (!entry)
                return; // libharu's error handler has the reason
            // Maps the document page to a written page and pins it inside them: with first_ 10, a
            // group starting on page 7 gives -3, clamped to 0, the first page written.
            const int index = std::clamp(node.page - first_, 0, int(pages_.size()) - 1);
            HPDF_Destination target = HPDF_Page_CreateDestination(pages_[std::size_t(index)]);
            if (target)
                HPDF_Outline_SetDestination(entry, target);
            // Days stay folded: a month shows its days first, not thousands of breaks.
            HPDF_Outline_SetOpened(entry, HPDF_FALSE);
            write(entry, node.children);
        }
    }

private:
    HPDF_Doc pdf_;
    const std::vector<HPDF_Page>& pages_;
    int first_;
    HPDF_Encoder encoder_;
};

} // namespace

void writeHpdfOutline(HPDF_Doc pdf, const std::vector<OutlineNode>& outline,
                      const std::vector<HPDF_Page>& pages, int firstPage) {
    // Also keeps the clamp's upper bound from dropping below zero.
    if (outline.empty() || pages.empty())
        return;
    OutlineWriter(pdf, pages, firstPage).write(nullptr, outline);
}

} // namespace rpt
