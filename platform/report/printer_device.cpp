#include "printer_device.h"

#include "page_layout.h"
#include "page_painter.h"
#include "pdf_device.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

namespace rpt {

bool choosePrinter(Report& report, QPrinter& printer, int pageCount, QWidget* parent,
                   const DialogRunner& runDialog) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(report.page.paper));
    printer.setDocName(report.name());
    if (report.choosePrinter)
        return report.choosePrinter(printer);
    QPrintDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, report.allowPrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (pageCount > 0)
        dialog.setMinMax(1, pageCount);
    return (runDialog ? runDialog(dialog) : dialog.exec()) == QDialog::Accepted;
}

void printPages(const Document& doc, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(doc.paper));
    int from = 1;
    int to = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(doc.pageCount(), printer.toPage() > 0 ? printer.toPage() : to);
    }
    // Printing to a PDF file is writing one: the file device does it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(doc, printer.outputFileName(), PageRange{from, to});
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("the printer could not be started");
    PagePainter pages(doc);
    const QRectF target = printer.paperRect(QPrinter::DevicePixel);
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        pages.paint(painter, p - 1, QRectF(0, 0, target.width(), target.height()));
    }
    painter.end();
}

bool print(Report& report, const ProgressFn& progress, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(report, printer, 0, parent))
        return false;
    const auto doc = generate(report, progress);
    if (!doc->complete)
        return false;
    printPages(*doc, printer);
    return true;
}

} // namespace rpt
