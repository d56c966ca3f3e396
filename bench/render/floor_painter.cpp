/*
 * Paints a generated rpt::Document onto landscape A4 pages of a PDF through QPainter and
 * QPdfWriter. One QFont is built for each document style before any page is drawn. Each item's
 * rectangle is scaled from millimetres to device dots, and text, lines and filled rectangles are
 * painted in item order. The style of the last text drawn is remembered, so setFont and setPen run
 * only when that style changes.
 */
#include "floor_painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace bench {

void paintFloor(const rpt::Document& doc, const QString& fileName) {
    constexpr int dpi = 1200;
    // Converts millimetres to dots at 1200 dpi: 10 mm becomes 10 × 1200 / 25.4 ≈ 472.4 dots.
    constexpr double s = dpi / 25.4;
    QPdfWriter writer(fileName);
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {}));
    QPainter painter(&writer);
    // Indexed by style number, so every text item's style must lie below styleCount.
    std::vector<QFont> fonts;
    for (int i = 0; i < doc.styleCount(); ++i) {
        const rpt::FontSpec& f = doc.style(quint16(i)).font;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(f.size);
        font.setBold(f.bold);
        fonts.push_back(font);
    }
    for (int p = 0; p < doc.pageCount(); ++p) {
        // QPdfWriter starts with one page open, so a new page is started only before the second
        // and later pages.
        if (p > 0)
            writer.newPage();
        const rpt::Page page = doc.page(p);
        // -1 matches no style, so the first text item on each page always sets its font and pen.
        int font = -1;
        for (const rpt::Item& item : page.items()) {
            const QRectF r(item.x * s, item.y * s, item.w * s, item.h * s);
            switch (item.kind) {
            case rpt::ItemKind::Text: {
                if (item.style != font) {
                    painter.setFont(fonts[item.style]);
                    painter.setPen(Qt::black);
                    font = item.style;
                }
                const QStringView t = page.text(item);
                // A value of 2 in the low two flag bits right-aligns the text; any other value
                // left-aligns it. TextDontClip lets the text run past its rectangle.
                painter.drawText(
                    r, ((item.flags & 3) == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextDontClip,
                    QString::fromRawData(t.data(), t.size()));
                break;
            }
            case rpt::ItemKind::Line:
                painter.setPen(QPen(Qt::black, doc.style(item.style).penWidth * s));
                painter.drawLine(r.topLeft(), r.bottomRight());
                // The line's pen replaced the black text pen, so the next text item must set its
                // font and pen again.
                font = -1;
                break;
            case rpt::ItemKind::Rect:
                // fillRect does not change the pen or the font, so the remembered style stays
                // valid.
                painter.fillRect(r, doc.style(item.style).fill);
                break;
            default:
                break;
            }
        }
    }
}

} // namespace bench
