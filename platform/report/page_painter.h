#pragma once
// PagePainter: the pages drawn through a QPainter, for the viewer, the
// thumbnails, the printer and Qt's PDF. The page walker places everything;
// this only maps millimetres onto the painter's pixels.
#include "document.h"
#include "page_walker.h"

#include <QFont>
#include <QRectF>
#include <vector>

class QPainter;

namespace rpt {

class PagePainter {
public:
    explicit PagePainter(const Document& doc) : doc_(doc), walker_(doc) {}

    // Paints page `page` (zero-based) so that its paper fills `target`, given in
    // the painter's device pixels.
    void paint(QPainter& painter, int page, const QRectF& target);

private:
    friend class QPainterSink;
    const QFont& font(quint16 style);

    const Document& doc_;
    PageWalker walker_;
    std::vector<QFont> fonts_;
    std::vector<bool> fontReady_;
};

} // namespace rpt
