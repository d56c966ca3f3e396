/*
 * Writes a report's PDF as it goes: addPage sends each page's content stream and page object to
 * the file at once and keeps only the page's object number. Fonts and pictures get their object
 * numbers on first use. finish then writes the shared resources, the page tree, the outline, the
 * information dictionary and the catalog, and closes the file. Every object number comes from
 * file_.reserve() before the object is written, so an object can refer to one written later, such
 * as a page to its parent list.
 */
#include "streamed_pdf.h"

#include "image_rows.h"
#include "pdf_content.h"
#include "pdf_outline.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>

namespace rpt {

namespace {

// Pages per list of the page tree: one list holds at most 32,767 pages in
// some readers, and a year of the report by client has more.
constexpr int kPagesPerList = 1000;

std::string ref(int number) {
    return std::to_string(number) + " 0 R";
}

// Any text, whatever its characters: UTF-16 with its byte-order mark.
std::string textString(const QString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Each UTF-16 unit becomes four hex digits after the byte-order mark, so "A" gives <FEFF0041>.
    // A character outside the basic plane arrives as two units, and both are written.
    std::string out = "<FEFF";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(u >> shift) & 0xF];
    }
    out += '>';
    return out;
}

std::string pdfDate(const QDateTime& t) {
    // The UTC offset is in minutes and is written as hours and minutes: -180 gives -03'00', +90
    // gives +01'30', and no offset gives Z.
    const int offset = t.offsetFromUtc() / 60;
    char text[40];
    std::snprintf(text, sizeof text, "(D:%04d%02d%02d%02d%02d%02d", t.date().year(),
                  t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                  t.time().second());
    std::string out = text;
    if (offset == 0)
        out += "Z";
    else {
        std::snprintf(text, sizeof text, "%c%02d'%02d'", offset > 0 ? '+' : '-',
                      std::abs(offset) / 60, std::abs(offset) % 60);
        out += text;
    }
    return out + ")";
}

} // namespace

StreamedPdf::StreamedPdf(int fd, int pageCount, float width, float height)
    : file_(fd), catalog_(file_.reserve()), info_(file_.reserve()), pagesRoot_(file_.reserve()),
      resources_(file_.reserve()) {
    // Lists are reserved only past a thousand pages, one per thousand rounded up, so 2500 pages
    // take three. Otherwise the pages hang straight from the root.
    if (pageCount > kPagesPerList)
        for (int i = 0; i < (pageCount + kPagesPerList - 1) / kPagesPerList; ++i)
            nodes_.push_back(file_.reserve());
    pages_.reserve(std::size_t(std::max(1, pageCount)));
    mediaBox_ = PdfContent().op("[0 0 ").number(width).number(height).op("]").take();
}

std::string_view StreamedPdf::fontName(const char* baseFont) {
    // A base font seen before keeps its name. A new one is named F1, F2 and so on in order of
    // first use; its object is reserved now and written by writeResources.
    for (const Named& f : fonts_)
        if (f.key == baseFont)
            return f.name;
    fonts_.push_back({baseFont, "F" + std::to_string(fonts_.size() + 1), file_.reserve()});
    return fonts_.back().name;
}

std::string_view StreamedPdf::imageName(quint16 index, const QImage& image) {
    // Pictures are keyed by their index alone, so a later call with the same index reuses the
    // first picture and ignores the image passed.
    const std::string key = std::to_string(index);
    for (const Named& i : images_)
        if (i.key == key)
            return i.name;
    images_.push_back({key, "Im" + std::to_string(images_.size() + 1), file_.reserve()});
    writeImage(images_.back().number, image);
    return images_.back().name;
}

// Any picture (PNG, JPEG, the host's BMP) goes in as its pixels, compressed
// with the rest; transparency becomes a soft mask.
void StreamedPdf::writeImage(int number, const QImage& image) {
    // RGB888 drops the alpha channel. The alpha goes into its own grey image, which the colour
    // image names as its soft mask.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::string size =
        " /Width " + std::to_string(rgb.width()) + " /Height " + std::to_string(rgb.height());
    std::string dict =
        "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
    if (image.hasAlphaChannel()) {
        const int mask = file_.reserve();
        const QByteArray alpha = packedRows(image.convertToFormat(QImage::Format_Alpha8), 1);
        file_.stream(mask,
                     "/Type /XObject /Subtype /Image" + size +
                         " /ColorSpace /DeviceGray /BitsPerComponent 8",
                     alpha.toStdString());
        dict += " /SMask " + ref(mask);
    }
    file_.stream(number, std::move(dict), packedRows(rgb, 3).toStdString());
}

void StreamedPdf::addPage(std::string drawing) {
    const int page = file_.reserve();
    const int contents = file_.reserve();
    // This is counted before the page is added: pages 0 to 999 go to the first list and page 1000
    // to the second. std::min keeps the index within the lists reserved.
    const std::size_t list = pages_.size() / kPagesPerList;
    const int parent = nodes_.empty() ? pagesRoot_ : nodes_[std::min(list, nodes_.size() - 1)];
    file_.stream(contents, {}, std::move(drawing));
    file_.object(page,
                 "<< /Type /Page /Parent " + ref(parent) + " /Contents " + ref(contents) + " >>");
    pages_.push_back(page);
}

void StreamedPdf::writePageTree() {
    // The media box and the resources are inherited from the root.
    auto kids = [this](std::size_t from, std::size_t to) {
        // Lists the kids from `from` up to `to`, separated by spaces, with the last space removed;
        // an empty range gives [].
        std::string out = "[";
        for (std::size_t i = from; i < to; ++i)
            out += ref(pages_[i]) + ' ';
        if (out.back() == ' ')
            out.pop_back();
        return out + ']';
    };
    const std::string inherited = " /MediaBox " + mediaBox_ + " /Resources " + ref(resources_);
    if (nodes_.empty()) {
        file_.object(pagesRoot_, "<< /Type /Pages" + inherited + " /Kids " +
                                     kids(0, pages_.size()) + " /Count " +
                                     std::to_string(pages_.size()) + " >>");
        return;
    }
    // Two levels: each list holds its slice of up to a thousand pages and counts them, and the
    // root names the lists and counts every page.
    std::string lists = "[";
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        const std::size_t from = std::min(pages_.size(), n * kPagesPerList);
        const std::size_t to = std::min(pages_.size(), from + kPagesPerList);
        file_.object(nodes_[n], "<< /Type /Pages /Parent " + ref(pagesRoot_) + " /Kids " +
                                    kids(from, to) + " /Count " + std::to_string(to - from) +
                                    " >>");
        lists += ref(nodes_[n]) + ' ';
    }
    // At least one list exists here, so the string ends in a space, which becomes the closing
    // bracket.
    lists.back() = ']';
    file_.object(pagesRoot_, "<< /Type /Pages" + inherited + " /Kids " + lists + " /Count " +
                                 std::to_string(pages_.size()) + " >>");
}

void StreamedPdf::writeResources() {
    // One dictionary serves all pages, with each font and picture under its name. A kind with
    // nothing used is left out.
    std::string dict = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
    auto names = [&](const char* kind, const std::vector<Named>& all) {
        if (all.empty())
            return;
        dict += std::string(" /") + kind + " <<";
        for (const Named& n : all)
            dict += " /" + n.name + ' ' + ref(n.number);
        dict += " >>";
    };
    names("Font", fonts_);
    names("XObject", images_);
    file_.object(resources_, dict + " >>");
    for (const Named& f : fonts_)
        file_.object(f.number, "<< /Type /Font /Subtype /Type1 /BaseFont /" + f.key +
                                   " /Encoding /WinAnsiEncoding >>");
}

int StreamedPdf::writeEntries(const std::vector<OutlineNode>& nodes, int parent, int firstPage,
                              int& firstEntry, int& lastEntry) {
    // Only the nodes that outlineReaches accepts for this file's pages, from firstPage on, are
    // written.
    std::vector<const OutlineNode*> kept;
    for (const OutlineNode& node : nodes)
        if (outlineReaches(node, firstPage, int(pages_.size())))
            kept.push_back(&node);
    // All siblings' numbers are reserved first, so each entry can name its previous and next
    // entries before those are written.
    std::vector<int> numbers;
    for (std::size_t i = 0; i < kept.size(); ++i)
        numbers.push_back(file_.reserve());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const OutlineNode& node = *kept[i];
        std::string entry = "<< /Title " + textString(node.text) + " /Parent " + ref(parent);
        if (i > 0)
            entry += " /Prev " + ref(numbers[i - 1]);
        if (i + 1 < kept.size())
            entry += " /Next " + ref(numbers[i + 1]);
        int first = 0, last = 0;
        // Entries stay folded: a month shows its days first, not thousands of breaks.
        if (const int children = writeEntries(node.children, numbers[i], firstPage, first, last))
            entry += " /First " + ref(first) + " /Last " + ref(last) + " /Count -" +
                     std::to_string(children);
        // Maps the document page to a page of this file: with firstPage 10, a node on page 12
        // points at the third page added. A page outside the file is clamped to its first or last
        // page.
        const int index = std::clamp(node.page - firstPage, 0, int(pages_.size()) - 1);
        entry += " /Dest [" + ref(pages_[std::size_t(index)]) + " /Fit] >>";
        file_.object(numbers[i], std::move(entry));
    }
    if (!kept.empty()) {
        firstEntry = numbers.front();
        lastEntry = numbers.back();
    }
    return int(kept.size());
}

void StreamedPdf::writeOutline(const Document& doc, int firstPage) {
    if (doc.outline.empty() || pages_.empty())
        return;
    // The root's number is needed as the parent of the top entries before it is known whether any
    // entry will be written.
    const int root = file_.reserve();
    int first = 0, last = 0;
    const int top = writeEntries(doc.outline, root, firstPage, first, last);
    if (top == 0)
        return; // the number stays free
    outline_ = root;
    file_.object(root, "<< /Type /Outlines /First " + ref(first) + " /Last " + ref(last) +
                           " /Count " + std::to_string(top) + " >>");
}

int StreamedPdf::finish(const Document& doc, int firstPage) {
    if (pages_.empty()) // a file without pages is no PDF
        addPage({});
    // This runs after the empty-document page is added, so the page tree and the outline's
    // destinations always have a page.
    writeResources();
    writePageTree();
    writeOutline(doc, firstPage);

    std::string info = "<<";
    if (!doc.title.isEmpty())
        info += " /Title " + textString(doc.title);
    if (!doc.author.isEmpty())
        info += " /Author " + textString(doc.author);
    if (!doc.subject.isEmpty())
        info += " /Subject " + textString(doc.subject);
    if (!doc.keywords.isEmpty())
        info += " /Keywords " + textString(doc.keywords);
    info += " /Creator " + textString(QStringLiteral("Demonstrativo"));
    // A document without a valid creation time takes the clock at this call.
    info += " /CreationDate " +
            pdfDate(doc.created.isValid() ? doc.created : QDateTime::currentDateTime());
    file_.object(info_, info + " >>");

    std::string catalog = "<< /Type /Catalog /Pages " + ref(pagesRoot_);
    if (outline_ != 0)
        catalog += " /Outlines " + ref(outline_) + " /PageMode /UseOutlines";
    file_.object(catalog_, catalog + " >>");
    // Writes the trailer naming the catalog and the information dictionary, and returns 0 or the
    // errno of a failed write.
    return file_.finish(catalog_, info_);
}

} // namespace rpt
