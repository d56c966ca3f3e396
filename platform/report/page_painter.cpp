#include "page_painter.h"

#include "fonts.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace rpt {

const QFont& PagePainter::font(quint16 style) {
    if (!fontReady_[style]) {
        const FontSpec& spec = doc_.style(style).font;
        fonts_[style] = qfontFor(spec);
        fonts_[style].setPointSizeF(std::max(0.1, spec.size * fontScale_));
        fontReady_[style] = true;
    }
    return fonts_[style];
}

void PagePainter::paint(QPainter& painter, int pageIndex, const QRectF& target) {
    if (pageIndex < 0 || pageIndex >= doc_.pageCount())
        return;
    const Page page = doc_.page(pageIndex);
    const double sx = target.width() / doc_.paper.width();
    const double sy = target.height() / doc_.paper.height();
    const double ox = target.left();
    const double oy = target.top();

    // Points are resolved by the device's own resolution; this factor makes a
    // point span as many pixels as the target's scale asks.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const double scale = sy * 25.4 / deviceDpi;
    if (scale != fontScale_ || int(fonts_.size()) != doc_.styleCount()) {
        fontScale_ = scale;
        fonts_.assign(doc_.styleCount(), QFont());
        fontReady_.assign(doc_.styleCount(), false);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int currentFont = -1;
    int currentColorStyle = -1;
    for (const Item& item : page.items()) {
        const QRectF r(ox + item.x * sx, oy + item.y * sy, item.w * sx, item.h * sy);
        const Style& st = doc_.style(item.style);
        switch (item.kind) {
        case ItemKind::Text: {
            if (item.style != currentFont) {
                painter.setFont(font(item.style));
                currentFont = item.style;
            }
            if (item.style != currentColorStyle) {
                painter.setPen(st.font.color);
                currentColorStyle = item.style;
            }
            const int align = (item.flags & AlignMask) == AlignRight    ? Qt::AlignRight
                              : (item.flags & AlignMask) == AlignCenter ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
            const QStringView text = page.text(item);
            painter.drawText(r, align | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                             QString::fromRawData(text.data(), text.size()));
            break;
        }
        case ItemKind::Line:
            painter.setPen(
                QPen(st.pen, std::max(0.0, st.penWidth * sy), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(r.topLeft(), r.bottomRight());
            currentColorStyle = -1;
            break;
        case ItemKind::Rect:
            painter.setPen(st.penWidth > 0 && st.pen.isValid() ? QPen(st.pen, st.penWidth * sy)
                                                               : QPen(Qt::NoPen));
            painter.setBrush(st.fill.isValid() ? QBrush(st.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            currentColorStyle = -1;
            break;
        case ItemKind::Image: {
            const QImage& img = doc_.image(quint16(item.data));
            QRectF dest = r;
            if (item.flags & KeepAspect) {
                QSizeF s = img.size();
                s.scale(r.size(), Qt::KeepAspectRatio);
                dest = QRectF(r.left() + (r.width() - s.width()) / 2,
                              r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
            }
            painter.drawImage(dest, img);
            break;
        }
        case ItemKind::CheckBox: {
            const double side = std::min(r.width(), r.height());
            const QRectF box(r.left(), r.top(), side, side);
            painter.setPen(QPen(Qt::black, std::max(1.0, st.penWidth * sy)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (item.flags & Checked) {
                QPainterPath tick;
                tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.5);
                tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
                tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.22);
                painter.setPen(QPen(Qt::black, std::max(1.0, side * 0.14), Qt::SolidLine,
                                    Qt::RoundCap, Qt::RoundJoin));
                painter.drawPath(tick);
            }
            currentColorStyle = -1;
            break;
        }
        }
    }
    painter.restore();
}

} // namespace rpt
