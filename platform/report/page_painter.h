#pragma once
// PagePainter: the one way a generated page becomes pixels, whatever the device
// (viewer, thumbnails, printer, PDF).
#include "document.h"

#include <QFont>
#include <QRectF>
#include <vector>

class QPainter;

namespace rpt {

class PagePainter {
public:
    explicit PagePainter(const Document& doc) : doc_(doc) {}

    // Paints page `page` (zero-based) so that its paper fills `target`, given in
    // the painter's device pixels.
    void paint(QPainter& painter, int page, const QRectF& target);

private:
    const QFont& font(quint16 style);

    const Document& doc_;
    std::vector<QFont> fonts_;
    std::vector<bool> fontReady_;
    double fontScale_ = -1; // point size factor the cached fonts were made for
};

} // namespace rpt
