#include "page_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace rpt {

// Draws what the walker placed, mapped from millimetres onto the target.
class QPainterSink final : public PageSink {
public:
    QPainterSink(PagePainter& fonts, QPainter& painter, const QRectF& target, QSizeF paper)
        : fonts_(fonts), painter_(painter), sx_(target.width() / paper.width()),
          sy_(target.height() / paper.height()), origin_(target.topLeft()),
          textScaleX_(sx_ * 25.4 / kMeasureDpi), textScaleY_(sy_ * 25.4 / kMeasureDpi),
          base_(painter.transform()) {}

    ~QPainterSink() override { unscale(); }

    // The text is drawn in the font it was measured in, scaled down to the
    // target: its characters advance as the layout's measures say, not as the
    // device's pixels round them.
    void text(const PlacedText& t) override {
        if (t.style != font_) {
            painter_.setFont(fonts_.font(t.style));
            font_ = t.style;
        }
        if (!textPen_ || t.color != textColor_) {
            painter_.setPen(t.color);
            textColor_ = t.color;
            textPen_ = true;
        }
        const QPointF o = at(t.origin);
        painter_.setTransform(QTransform(textScaleX_, 0, 0, textScaleY_, o.x(), o.y()) * base_);
        scaled_ = true;
        painter_.drawText(QPointF(0, 0), QString::fromRawData(t.text.data(), t.text.size()));
    }

    void stroke(std::span<const QPointF> points, const Stroke& pen) override {
        unscale();
        painter_.setPen(qpen(pen));
        textPen_ = false;
        if (points.size() == 2) {
            painter_.drawLine(at(points[0]), at(points[1]));
            return;
        }
        QPainterPath path(at(points[0]));
        for (std::size_t i = 1; i < points.size(); ++i)
            path.lineTo(at(points[i]));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(path);
    }

    void rect(const QRectF& r, const QColor& fill, const Stroke* pen) override {
        unscale();
        painter_.setPen(pen ? qpen(*pen) : QPen(Qt::NoPen));
        textPen_ = false;
        painter_.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter_.drawRect(QRectF(at(r.topLeft()), at(r.bottomRight())));
        painter_.setBrush(Qt::NoBrush);
    }

    void image(const QRectF& r, quint16, const QImage& img) override {
        unscale();
        painter_.drawImage(QRectF(at(r.topLeft()), at(r.bottomRight())), img);
    }

private:
    void unscale() {
        if (scaled_) {
            painter_.setTransform(base_);
            scaled_ = false;
        }
    }
    QPointF at(QPointF mm) const { return origin_ + QPointF(mm.x() * sx_, mm.y() * sy_); }

    // No line thinner than a pixel of the device: a hairline of the paper
    // stays visible on a screen and in a thumbnail.
    QPen qpen(const Stroke& s) const {
        return QPen(s.color, std::max(1.0, s.width * sy_), Qt::SolidLine,
                    s.round ? Qt::RoundCap : Qt::FlatCap, s.round ? Qt::RoundJoin : Qt::MiterJoin);
    }

    PagePainter& fonts_;
    QPainter& painter_;
    double sx_, sy_;
    QPointF origin_;
    double textScaleX_, textScaleY_; // target pixels per pixel of the measured font
    QTransform base_;                // the painter's own
    bool scaled_ = false;
    int font_ = -1;
    bool textPen_ = false; // the pen is textColor_'s
    QColor textColor_;
};

const QFont& PagePainter::font(quint16 style) {
    if (int(fonts_.size()) != doc_.styleCount()) {
        fonts_.assign(doc_.styleCount(), QFont());
        fontReady_.assign(doc_.styleCount(), false);
    }
    if (!fontReady_[style]) {
        fonts_[style] = measuredFont(doc_.style(style).font);
        // The walker draws the underline, where the layouts' metrics put it.
        fonts_[style].setUnderline(false);
        fontReady_[style] = true;
    }
    return fonts_[style];
}

void PagePainter::paint(QPainter& painter, int pageIndex, const QRectF& target) {
    if (pageIndex < 0 || pageIndex >= doc_.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterSink sink(*this, painter, target, doc_.paper);
    walker_.walk(doc_.page(pageIndex), sink);
    painter.restore();
}

} // namespace rpt
