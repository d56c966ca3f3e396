/*
 * Turns a finished document into readable text. describe lists every page and item with its
 * geometry. printedTexts collects the text items as records, which textsOf filters by the
 * component that printed them.
 */
#include "text_device.h"

#include <QStringList>

namespace rpt {

namespace {

QString number(double v) {
    // Always two decimals, so 0 prints as 0.00.
    return QString::number(v, 'f', 2);
}

QString geometry(const Item& item) {
    return number(item.x) + QLatin1Char(' ') + number(item.y) + QLatin1Char(' ') + number(item.w) +
           QLatin1Char(' ') + number(item.h);
}

Align alignOf(const Item& item) {
    // Only the alignment bits of the flags count. Anything other than right or center, zero
    // included, reads as left.
    switch (item.flags & AlignMask) {
    case AlignRight:
        return Align::Right;
    case AlignCenter:
        return Align::Center;
    default:
        return Align::Left;
    }
}

} // namespace

QString describe(const Document& doc) {
    QStringList out;
    static const char* const aligns[] = {"left", "center", "right"};
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Pages are counted from 1 here, though the document indexes them from 0.
        out << QStringLiteral("page %1").arg(p + 1);
        const Page page = doc.page(p);
        for (const Item& item : page.items()) {
            // The source is the component name the document records for the item. It comes last on
            // each item line, except on a text line, where the quoted text follows it.
            const QString src = doc.sourceName(item.source);
            switch (item.kind) {
            case ItemKind::Text:
                out << QStringLiteral("  text %1 %2 %3 \"%4\"")
                           .arg(geometry(item), QLatin1String(aligns[int(alignOf(item))]), src,
                                page.text(item).toString());
                break;
            case ItemKind::Line:
                out << QStringLiteral("  line %1 %2").arg(geometry(item), src);
                break;
            case ItemKind::Rect:
                out << QStringLiteral("  rect %1 %2 %3")
                           .arg(geometry(item), doc.style(item.style).fill.name(), src);
                break;
            case ItemKind::Image:
                out << QStringLiteral("  image %1 %2").arg(geometry(item), src);
                break;
            case ItemKind::CheckBox:
                out << QStringLiteral("  checkbox %1 %2 %3")
                           .arg(geometry(item),
                                QLatin1String(item.flags & Checked ? "checked" : "clear"), src);
                break;
            }
        }
    }
    // Each line ends with a newline, so a document without pages gives a single newline.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::vector<PrintedText> printedTexts(const Document& doc) {
    std::vector<PrintedText> out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page page = doc.page(p);
        for (const Item& item : page.items())
            if (item.kind == ItemKind::Text)
                out.push_back({p + 1, doc.sourceName(item.source), page.text(item).toString(),
                               QRectF(item.x, item.y, item.w, item.h), alignOf(item)});
    }
    return out;
}

QStringList textsOf(const Document& doc, const QString& source) {
    QStringList out;
    // All of the document's texts are collected first and then filtered by exact source name,
    // which keeps the printing order.
    for (const PrintedText& t : printedTexts(doc))
        if (t.source == source)
            out << t.text;
    return out;
}

} // namespace rpt
