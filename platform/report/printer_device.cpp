/*
 * Sets a QPrinter up for a report and asks where to print. It then either paints the chosen pages
 * or hands a PDF file target to writePdf. print runs choose, generate and print in that order.
 */
#include "printer_device.h"

#include "page_layout.h"
#include "page_painter.h"
#include "pdf_file.h"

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
    // The report's own chooser replaces the dialog, and it receives the printer already set to
    // full page, the paper's layout and the document name.
    if (report.choosePrinter)
        return report.choosePrinter(printer);
    QPrintDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, report.allowPrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A page count of 0, which print passes before the document exists, leaves the dialog's page
    // limits unset.
    if (pageCount > 0)
        dialog.setMinMax(1, pageCount);
    return (runDialog ? runDialog(dialog) : dialog.exec()) == QDialog::Accepted;
}

bool printPages(const Document& doc, QPrinter& printer, const ProgressFn& progress) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(doc.paper));
    PageRange asked;
    // Only a page-range selection with a positive start narrows the pages. Otherwise asked stays
    // empty, meaning every page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        asked = {printer.fromPage(), printer.toPage()};
    const auto [from, to] = pagesWithin(asked, doc.pageCount());
    // Printing to a PDF file is writing one: the file device does it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(doc, printer.outputFileName(), PageRange{from, to}, progress);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("the printer could not be started");
    PagePainter pages(doc);
    const QRectF target = printer.paperRect(QPrinter::DevicePixel);
    // Pages are one-based here and zero-based for PagePainter. Every page but the first starts a
    // new sheet.
    for (int p = from; p <= to; ++p) {
        if (p > from)
            printer.newPage();
        // Full page mode puts the origin at the paper's corner, so each page fills the whole paper
        // in device pixels.
        pages.paint(painter, p - 1, QRectF(0, 0, target.width(), target.height()));
    }
    painter.end();
    return true;
}

bool print(Report& report, const ProgressFn& progress, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(report, printer, 0, parent))
        return false;
    const auto doc = generate(report, progress);
    if (!doc->complete)
        return false;
    return printPages(*doc, printer, progress);
}

} // namespace rpt
