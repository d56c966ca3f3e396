#pragma once
// ThumbnailModel: one row per page, its small picture painted only when a view
// asks for it (the rows on screen), and kept in a bounded cache.
// ThumbnailDelegate: sizes every row as the first, so laying the list out
// paints no thumbnail.
#include "document.h"

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <memory>

namespace rpt {

class PagePainter;

class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kWidth = 110; // pixels

    explicit ThumbnailModel(QObject* parent = nullptr);
    ~ThumbnailModel() override;

    void setDocument(const Document* doc);
    // The document has more pages than the rows shown: they become rows.
    void pagesAdded();
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    int painted() const { return painted_; } // thumbnails painted so far
    QSize thumbnailSize() const;

private:
    const Document* doc_ = nullptr;
    // one for the document: it keeps the fonts it resolved for the next page
    std::unique_ptr<PagePainter> painter_;
    int rows_ = 0; // the pages the views know of; a document being made grows
    mutable QCache<int, QPixmap> cache_{300};
    mutable int painted_ = 0;
};

class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace rpt
