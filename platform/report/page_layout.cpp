/*
 * Turns a paper size in millimetres into a QPageLayout with no margins, and paperPoints reads that
 * layout's full rect in points.
 */
#include "page_layout.h"

#include <QPageSize>
#include <QRectF>

namespace rpt {

QPageLayout pageLayoutFor(const QSizeF& paperMm) {
    const bool landscape = paperMm.width() > paperMm.height();
    // A 297 x 210 paper is wider than it is tall, so its size becomes 210 x 297 and the layout is
    // set to Landscape.
    const QSizeF portrait = landscape ? paperMm.transposed() : paperMm;
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF paperPoints(const QSizeF& paperMm) {
    return pageLayoutFor(paperMm).fullRect(QPageLayout::Point).size();
}

} // namespace rpt
