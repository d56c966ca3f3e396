#pragma once
// PageWalker: the one place where the items of a finished page become what a
// device draws. It resolves each item once (where a text's baseline starts,
// given its alignment; a picture's place, kept in aspect; the check box's
// frame and tick; pens and colours) and hands the result to a PageSink, which
// only draws it: the screen, thumbnails, printer and Qt's PDF through a
// QPainter (page_painter.h), our own PDF through its content (pdf_page_sink.h).
//
// Everything is in millimetres from the paper's top-left corner; a sink maps
// that onto its device.
#include "document.h"
#include "fonts.h"

#include <QPointF>
#include <QRectF>
#include <span>
#include <vector>

namespace rpt {

// A pen. Width 0: the thinnest line the device draws.
struct Stroke {
    QColor color;
    double width = 0;   // mm
    bool round = false; // round ends and corners; else flat ends and mitred corners
};

// A text on its line: its baseline starts at `origin`.
struct PlacedText {
    QStringView text;
    quint16 style; // the document's style, whose font the sink draws with
    const FontSpec& font;
    QColor color;
    QPointF origin;
};

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void text(const PlacedText& text) = 0;
    // An open path through `points`.
    virtual void stroke(std::span<const QPointF> points, const Stroke& pen) = 0;
    // `fill` invalid: not filled; `pen` null: no frame.
    virtual void rect(const QRectF& rect, const QColor& fill, const Stroke* pen) = 0;
    // The document's picture `index`, stretched over `rect`.
    virtual void image(const QRectF& rect, quint16 index, const QImage& image) = 0;
};

class PageWalker {
public:
    explicit PageWalker(const Document& doc);
    void walk(const Page& page, PageSink& sink);

private:
    // What every text of a style shares, resolved on its first text.
    struct Look {
        bool ready = false;
        double ascent = 0;
        TextMeasurer::Underline underline{0, 0}; // width 0: not underlined
        QColor color;
    };
    const Look& look(quint16 style);
    void text(const Page& page, const Item& item, PageSink& sink);
    void checkBox(const Item& item, PageSink& sink);
    void image(const Item& item, PageSink& sink);

    const Document& doc_;
    TextMeasurer measurer_;
    std::vector<Look> looks_;
};

} // namespace rpt
