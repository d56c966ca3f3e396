/*
 * Walks a page's items in order and turns each one into sink calls, in millimetres. Lines and
 * frames become strokes and rects taken from the item's style. Texts are placed on their baseline
 * by alignment, with an optional underline. Images are fitted into their cell, and check boxes get
 * a frame plus a tick. Per-style ascent, underline and colour are cached in looks_.
 */
#include "page_walker.h"

#include <algorithm>
#include <array>

namespace rpt {

namespace {

constexpr double kPointMm = 25.4 / 72.0;

// The tick of a checked box, as fractions of the box's side.
constexpr std::array<QPointF, 3> kTick{QPointF(0.2, 0.5), QPointF(0.42, 0.75), QPointF(0.8, 0.22)};
constexpr double kTickWidth = 0.14; // of the side

} // namespace

PageWalker::PageWalker(const Document& doc) : doc_(doc) {}

const PageWalker::Look& PageWalker::look(quint16 style) {
    // Resizes the cache to the document's style count; entries already resolved keep their ready
    // flag.
    if (looks_.size() != std::size_t(doc_.styleCount()))
        looks_.resize(std::size_t(doc_.styleCount()));
    Look& l = looks_[style];
    if (l.ready)
        return l;
    const FontSpec& spec = doc_.style(style).font;
    l.ascent = measurer_.ascent(spec);
    if (spec.underline) {
        l.underline = measurer_.underline(spec);
        // For example, a measured 0.1 mm underline is raised to 0.176 mm, which is half of
        // 25.4/72.
        l.underline.width = std::max(0.5 * kPointMm, l.underline.width);
    }
    l.color = spec.color.isValid() ? spec.color : QColor(Qt::black);
    l.ready = true;
    return l;
}

void PageWalker::walk(const Page& page, PageSink& sink) {
    for (const Item& item : page.items()) {
        const Style& st = doc_.style(item.style);
        switch (item.kind) {
        case ItemKind::Text:
            text(page, item, sink);
            break;
        case ItemKind::Line: {
            const std::array<QPointF, 2> ends{QPointF(item.x, item.y),
                                              QPointF(item.x + item.w, item.y + item.h)};
            // A negative pen width is raised to 0, which a Stroke reads as the thinnest line.
            sink.stroke(ends, Stroke{st.pen, std::max(0.0f, st.penWidth)});
            break;
        }
        case ItemKind::Rect: {
            // A rect with neither a frame nor a fill draws nothing. A frame needs both a positive
            // width and a valid pen colour.
            const bool framed = st.penWidth > 0 && st.pen.isValid();
            if (!framed && !st.fill.isValid())
                break;
            const Stroke pen{st.pen, st.penWidth};
            sink.rect(QRectF(item.x, item.y, item.w, item.h), st.fill, framed ? &pen : nullptr);
            break;
        }
        case ItemKind::Image:
            image(item, sink);
            break;
        case ItemKind::CheckBox:
            checkBox(item, sink);
            break;
        }
    }
}

// Texts were fitted to their cells (and wrapped into lines) when the page was
// made, with the same measure as the one that places them here: a text never
// needs clipping at its cell.
void PageWalker::text(const Page& page, const Item& item, PageSink& sink) {
    const QStringView s = page.text(item);
    if (s.isEmpty())
        return;
    const FontSpec& spec = doc_.style(item.style).font;
    if (spec.size <= 0)
        return;
    const Look& l = look(item.style);
    const int align = item.flags & AlignMask;
    // Only right-aligned, centred or underlined text needs its advance; left-aligned text without
    // an underline skips the measure.
    const bool measured = align != AlignLeft || l.underline.width > 0;
    const double width = measured ? measurer_.advance(spec, s) : 0;
    // For example, a 40 mm cell at x 10 holding 12 mm of text puts right-aligned text at 38 and
    // centred text at 24.
    const double left = align == AlignRight    ? item.x + item.w - width
                        : align == AlignCenter ? item.x + (item.w - width) / 2
                                               : item.x;
    // The item's y is the top of its line, and adding the ascent gives the baseline the sink
    // expects.
    const QPointF origin(left, item.y + l.ascent);
    sink.text(PlacedText{s, item.style, spec, l.color, origin});
    if (l.underline.width > 0) {
        const double y = origin.y() + l.underline.offset;
        const std::array<QPointF, 2> ends{QPointF(left, y), QPointF(left + width, y)};
        sink.stroke(ends, Stroke{l.color, l.underline.width});
    }
}

// A square frame on the cell's top-left corner, as tall as the cell is narrow.
void PageWalker::checkBox(const Item& item, PageSink& sink) {
    const Style& st = doc_.style(item.style);
    // For example, a 30 x 5 mm cell gives a 5 mm box with a 0.7 mm tick.
    const double side = std::min(item.w, item.h);
    const QRectF box(item.x, item.y, side, side);
    const Stroke frame{Qt::black, std::max(0.0f, st.penWidth)};
    sink.rect(box, QColor(), &frame);
    if (!(item.flags & Checked))
        return;
    std::array<QPointF, kTick.size()> tick;
    for (std::size_t i = 0; i < kTick.size(); ++i)
        tick[i] = box.topLeft() + kTick[i] * side;
    sink.stroke(tick, Stroke{Qt::black, side * kTickWidth, true});
}

void PageWalker::image(const Item& item, PageSink& sink) {
    const quint16 index = quint16(item.data);
    const QImage& img = doc_.image(index);
    if (img.isNull())
        return;
    QRectF dest(item.x, item.y, item.w, item.h);
    if (item.flags & KeepAspect) {
        QSizeF s = img.size();
        // For example, a 200 x 100 image in a 50 x 50 cell becomes 50 x 25, centred 12.5 mm down.
        s.scale(dest.size(), Qt::KeepAspectRatio);
        dest = QRectF(dest.left() + (dest.width() - s.width()) / 2,
                      dest.top() + (dest.height() - s.height()) / 2, s.width(), s.height());
    }
    sink.image(dest, index, img);
}

} // namespace rpt
