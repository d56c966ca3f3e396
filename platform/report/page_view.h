#pragma once
// PageView: one generated page at a zoom, with dead space round it and scroll
// bars when it is larger than the view. The page is painted once per zoom into
// an image; scrolling only copies it.
#include "document.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>

namespace rpt {

class PagePainter;

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kDeadSpace = 30; // pixels round the page

    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    void setDocument(const Document* doc);
    void setPage(int index); // zero-based
    int page() const { return page_; }
    void setScale(double pixelsPerMm);
    double scale() const { return scale_; }
    QSize pageSizePixels() const;

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    const QImage& pageImage();

    const Document* doc_ = nullptr;
    std::unique_ptr<PagePainter> painter_; // keeps its fonts from page to page
    int page_ = 0;
    double scale_ = 1;
    QImage image_;
    int imagePage_ = -1;
    double imageScale_ = 0;
};

} // namespace rpt
