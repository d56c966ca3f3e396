/*
 * Renders one landscape A4 report through three outputs: describe() as text, writePdf() to a file,
 * and print() with a printer set up to write a PDF. The PDFs are checked through the output of the
 * pdfinfo, pdftotext and pdffonts tools, run by fixture::toolOutput.
 */
#include "report/pdf_file.h"
#include "report/printer_device.h"
#include "report_fixture.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace rpt;
using fixture::EngineTest;
using fixture::toolOutput;

namespace {

// A landscape A4 report with a page header, formatted numbers, a check box and
// the page number; 40 rows over several pages.
struct A4Report {
    // Declared before report, which keeps only data.get().
    std::unique_ptr<MemoryPipeline> data = std::make_unique<MemoryPipeline>(QStringList{"PESO"});
    Report report{"Demonstrativo"};

    // Forty rows of i×1234.5678 run over several pages; the last is 49382.712. A fixed print time
    // makes the emissao text predictable.
    A4Report() {
        for (int i = 1; i <= 40; ++i)
            data->addRow({i * 1234.5678});
        report.pipeline = data.get();
        report.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
        auto& header = report.pageHeader(20, "header");
        auto& title = header.add<Label>("ppTitle", QRectF(100, 0, 184.3, 8),
                                        "Demonstrativo de Resultado de Venda");
        title.font = arial(16, true);
        title.align = Align::Right;
        header.add<Line>("rule", QRectF(0, 10, 284.3, 1));
        header.add<CheckBox>("cbVendas", QRectF(0, 12, 3, 3), true);
        header.add<CheckBox>("cbTransf", QRectF(20, 12, 3, 3), false);
        header.add<Shape>("bar", QRectF(40, 12, 50, 4), QColor(230, 230, 230)).pen = QColor();
        auto& detail = report.detail(5, "detail");
        auto& peso = detail.add<DBText>("PESO", QRectF(61.1, 0, 13.8, 4), nullptr, "PESO",
                                        "#,0.000;-#,0.000");
        peso.font = arial(6);
        peso.align = Align::Right;
        auto& footer = report.pageFooter(6, "footer");
        footer.add<Label>("lblPagina", QRectF(240, 0, 15, 4), "Página:");
        footer.add<SystemVariable>("pageNo", QRectF(255, 0, 10, 4),
                                   SystemVariable::What::PageNumber);
        footer.add<SystemVariable>("emissao", QRectF(150, 0, 40, 4),
                                   SystemVariable::What::PrintDateTime);
    }
};

// Positions in the description are on the page in mm: band offsets plus a 6.35 margin. PESO at x
// 61.1 lands at 67.45, the first detail row at 20+6.35=26.35, and the 6 mm footer at
// 210-6.35-6=197.65 on the landscape page.
TEST_F(EngineTest, TextDeviceListsEachItemWithItsPosition) {
    A4Report a;
    const auto doc = generate(a.report);
    const QString text = describe(*doc);

    EXPECT_TRUE(text.startsWith("page 1\n"));
    EXPECT_TRUE(text.contains("  text 67.45 26.35 13.80 4.00 right PESO \"1.234,568\"\n"))
        << text.left(800).toStdString();
    EXPECT_TRUE(text.contains("  checkbox 6.35 18.35 3.00 3.00 checked cbVendas\n"));
    EXPECT_TRUE(text.contains("  checkbox 26.35 18.35 3.00 3.00 clear cbTransf\n"));
    EXPECT_TRUE(text.contains("  line 6.35 16.35 284.30 0.00 rule\n"));
    // The shape's fill prints as hex, 230 being e6.
    EXPECT_TRUE(text.contains("  rect 46.35 18.35 50.00 4.00 #e6e6e6 bar\n"));
    EXPECT_TRUE(
        text.contains("  text 156.35 197.65 40.00 4.00 left emissao \"05/03/2024 14:07\"\n"));
    EXPECT_TRUE(text.contains("page 2\n"));
}

TEST_F(EngineTest, PdfIsWrittenAndReadsBack) {
    A4Report a;
    const auto doc = generate(a.report);
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");

    writePdf(*doc, file);

    const QString info = toolOutput("pdfinfo", {file});
    EXPECT_TRUE(
        info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(doc->pageCount()))));
    // Landscape A4 is 841 or 842 by 595 points, depending on rounding.
    EXPECT_TRUE(info.contains(
        QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();
    const QString text = toolOutput("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(text.contains("Demonstrativo de Resultado de Venda"));
    EXPECT_TRUE(text.contains("1.234,568"));
    EXPECT_TRUE(text.contains("49.382,712")); // 40 × 1234,5678
    EXPECT_TRUE(text.contains(QRegularExpression("Página:\\s+2\\b")));
    // The bold 16 pt title shows up in the PDF as Helvetica-Bold.
    EXPECT_TRUE(toolOutput("pdffonts", {file}).contains("Helvetica-Bold"));
}

// A path inside a folder that does not exist makes writePdf throw rather than return quietly.
TEST_F(EngineTest, PdfToAnUnwritablePlaceIsAnError) {
    A4Report a;
    const auto doc = generate(a.report);
    EXPECT_THROW(writePdf(*doc, "/nonexistent-folder/report.pdf"), std::runtime_error);
}

// choosePrinter is called once before printing; here it points the printer at a PDF file and
// limits it to page 2, so the file has one page numbered 2. When it returns false, print() prints
// nothing and returns false.
TEST_F(EngineTest, PrinterPrintsTheChosenPagesToAFile) {
    A4Report a;
    QTemporaryDir dir;
    const QString file = dir.filePath("printed.pdf");
    int dialogs = 0;
    a.report.choosePrinter = [&](QPrinter& printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    };

    ASSERT_TRUE(rpt::print(a.report));

    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(toolOutput("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+1\\n")));
    const QString text = toolOutput("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("Página:\\s+2\\b")));
    EXPECT_FALSE(text.contains(QRegularExpression("Página:\\s+1\\b")));

    a.report.choosePrinter = [](QPrinter&) { return false; };
    EXPECT_FALSE(rpt::print(a.report));
}

} // namespace
