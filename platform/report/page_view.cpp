/*
 * Shows one page of a Document in a scroll area. A PagePainter renders the page into a cached
 * image at the current scale, and each paint event fills the viewport and draws that image, offset
 * by the dead space and the scroll bars. setDocument, setScale and resizes recompute the scroll
 * ranges, while setPage only repaints. The cache is rebuilt whenever the page or the scale
 * changes.
 */
#include "page_view.h"

#include "page_painter.h"

#include <QPainter>
#include <QScrollBar>

namespace rpt {

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("pageView"));
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    setFocusPolicy(Qt::NoFocus);
}

PageView::~PageView() = default;

void PageView::setDocument(const Document* doc) {
    doc_ = doc;
    // The painter is built for this document, and setting imagePage_ to -1 forces the next paint
    // to render afresh.
    painter_ = doc ? std::make_unique<PagePainter>(*doc) : nullptr;
    page_ = 0;
    imagePage_ = -1;
    image_ = QImage();
    updateScrollBars();
    viewport()->update();
}

void PageView::setPage(int index) {
    page_ = index;
    viewport()->update();
}

void PageView::setScale(double pixelsPerMm) {
    // An equal scale keeps the cached image and the scroll ranges as they are.
    if (qFuzzyCompare(pixelsPerMm, scale_))
        return;
    scale_ = pixelsPerMm;
    updateScrollBars();
    viewport()->update();
}

QSize PageView::pageSizePixels() const {
    if (!doc_)
        return {};
    return QSize(qRound(doc_->paper.width() * scale_), qRound(doc_->paper.height() * scale_));
}

void PageView::updateScrollBars() {
    // For example, a 210 mm page at 2 px/mm is 420 px, plus 30 on each side, so 480 px. In a 400
    // px view the bar then runs from 0 to 80.
    const QSize content = pageSizePixels() + QSize(2 * kDeadSpace, 2 * kDeadSpace);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

const QImage& PageView::pageImage() {
    if (imagePage_ != page_ || imageScale_ != scale_) {
        const QSize size = pageSizePixels();
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(1);
        image_.fill(palette().color(QPalette::Base));
        QPainter p(&image_);
        painter_->paint(p, page_, QRectF(QPointF(0, 0), QSizeF(size)));
        imagePage_ = page_;
        imageScale_ = scale_;
    }
    return image_;
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    // Any page index outside the document leaves only the dark background.
    if (!doc_ || page_ < 0 || page_ >= doc_->pageCount())
        return;
    const QSize size = pageSizePixels();
    // A page narrower than the view stands in the middle.
    const int spare = viewport()->width() - size.width() - 2 * kDeadSpace;
    // For example, a 480 px view with a 300 px page leaves 120 px spare, so x is 30 + 60 = 90 and
    // the horizontal bar's value is ignored.
    const int x = spare > 0 ? kDeadSpace + spare / 2 : kDeadSpace - horizontalScrollBar()->value();
    const int y = kDeadSpace - verticalScrollBar()->value();
    p.drawImage(QPoint(x, y), pageImage());
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    emit resized();
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
}

} // namespace rpt
