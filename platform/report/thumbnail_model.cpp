/*
 * Supplies one list row per document page. A page's thumbnail is painted through one PagePainter
 * only when a view asks for the row's decoration, and the cache keeps up to 300 pixmaps.
 * setDocument resets the rows, the painter and the cache, and pagesAdded appends rows as a
 * document being generated grows.
 */
#include "thumbnail_model.h"

#include "page_painter.h"

#include <QPainter>

namespace rpt {

ThumbnailModel::ThumbnailModel(QObject* parent) : QAbstractListModel(parent) {}

ThumbnailModel::~ThumbnailModel() = default;

void ThumbnailModel::setDocument(const Document* doc) {
    beginResetModel();
    doc_ = doc;
    painter_ = doc ? std::make_unique<PagePainter>(*doc) : nullptr;
    rows_ = doc ? doc->pageCount() : 0;
    cache_.clear();
    painted_ = 0;
    endResetModel();
}

void ThumbnailModel::pagesAdded() {
    const int pages = doc_ ? doc_->pageCount() : 0;
    if (pages <= rows_)
        return;
    // Only the new rows are announced: with 3 rows and 5 pages, rows 3 and 4 are inserted. A page
    // count that has not grown changes nothing.
    beginInsertRows({}, rows_, pages - 1);
    rows_ = pages;
    endInsertRows();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QSize ThumbnailModel::thumbnailSize() const {
    if (!doc_ || doc_->paper.width() <= 0)
        return {kWidth, kWidth};
    // The width is fixed and the height follows the paper's proportions: 297 by 210 mm gives 110
    // by 78 pixels.
    return QSize(kWidth, qRound(kWidth * doc_->paper.height() / doc_->paper.width()));
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!doc_ || !index.isValid() || index.row() >= rows_)
        return {};
    if (role == Qt::DisplayRole)
        return QString::number(index.row() + 1);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    if (role != Qt::DecorationRole)
        return {};
    if (QPixmap* cached = cache_.object(index.row()))
        return *cached;
    const QSize size = thumbnailSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image starts white, so an empty page shows as paper. The border is drawn one pixel in,
    // so it stays inside the image.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        painter_->paint(p, index.row(), QRectF(QPointF(0, 0), QSizeF(size)));
        p.setPen(Qt::gray);
        p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    }
    ++painted_;
    const QPixmap pixmap = QPixmap::fromImage(image);
    cache_.insert(index.row(), new QPixmap(pixmap));
    return pixmap;
}

// An icon-mode list measures every row on each layout, and measuring reads the
// row's picture: as pages come, each new page would be painted off screen.
// The rows only differ in their number, so the first one's size is theirs.
QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index.siblingAtRow(0));
}

} // namespace rpt
