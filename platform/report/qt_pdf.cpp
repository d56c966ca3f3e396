/*
 * Paints every page of the document through QPdfWriter at the given resolution, setting the title,
 * creator and paper layout before painting starts.
 */
#include "qt_pdf.h"

#include "page_layout.h"
#include "page_painter.h"

#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace rpt {

void writeQtPdf(const Document& doc, const QString& fileName, int resolution) {
    QPdfWriter writer(fileName);
    writer.setResolution(resolution);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Demonstrativo"));
    writer.setPageLayout(pageLayoutFor(doc.paper));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("cannot write the PDF file " + fileName.toStdString());
    PagePainter pages(doc);
    // Millimetres to device pixels: 210 mm at 1200 dpi gives 210*1200/25.4, about 9921 px.
    const QRectF target(0, 0, doc.paper.width() * resolution / 25.4,
                        doc.paper.height() * resolution / 25.4);
    // begin() already opened the first page, so newPage runs only from the second page on.
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        pages.paint(painter, i, target);
    }
    if (!painter.end())
        throw std::runtime_error("cannot finish the PDF file " + fileName.toStdString());
}

} // namespace rpt
