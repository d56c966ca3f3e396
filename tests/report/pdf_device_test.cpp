// The PDF device read back: its text through pdftotext against the text
// device, its pixels through pdftoppm against Qt's writer, and its failures.
#include "report/file_beside.h"
#include "report/page_painter.h"
#include "report/pdf_file.h"
#include "report/printer_device.h"
#include "report/qt_pdf.h"
#include "report_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <csignal>
#include <sys/resource.h>

using namespace rpt;
using fixture::EngineTest;
using fixture::toolOutput;

namespace {

QString words(QString text) {
    return text.simplified();
}

// A logo as the host keeps it: encoded bytes of some format, decoded by Qt.
QImage logo(const char* format, bool transparent) {
    QImage img(60, 30, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(transparent ? Qt::transparent : Qt::white);
    QPainter p(&img);
    p.fillRect(5, 5, 50, 20, QColor(0, 0, 128));
    p.fillRect(20, 10, 20, 10, QColor(220, 30, 30));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return QImage::fromData(bytes, format);
}

// A portrait report with what the sales reports print: a logo in three
// formats, a bold title, option check boxes, shaded bars, rules, clients
// with accents and, unless left out, letters outside WinAnsi (the file then
// embeds a font for them), right-aligned and centred numbers, italic notes
// and the page number.
struct SalesReport {
    std::unique_ptr<MemoryPipeline> data;
    Report report{"Demonstrativo de Resultado de Vendas"};

    explicit SalesReport(bool outsideWinAnsi = true)
        : data(fixture::pipeline(
              {"CLIENTE", "VALOR", "QTDE"},
              {{outsideWinAnsi ? "Łódź Ω Comércio" : "Lodz Comércio", 1234.5678, 3},
               {"São João Distribuição", -987654.321, 1200},
               {"Ações € 50% — “aspas”", 0.0, 0},
               {"Müller & Söhne", 45.1, 7}})) {
        report.page = PageSetup::a4Portrait();
        report.pipeline = data.get();
        // The author is the user a field of the footer prints (here the
        // first client); the companies are the subject.
        report.author = QStringLiteral("<Todas>");
        report.authorField = QStringLiteral("CLIENTE");
        report.subject = QStringLiteral("Comércio Łódź Ltda");
        report.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
        auto& header = report.pageHeader(34, "header");
        header.add<Image>("logoPng", QRectF(0, 0, 30, 15)).picture = logo("PNG", true);
        header.add<Image>("logoJpg", QRectF(32, 0, 30, 15)).picture = logo("JPG", false);
        auto& bmp = header.add<Image>("logoBmp", QRectF(64, 0, 20, 15));
        bmp.picture = logo("BMP", false);
        bmp.keepAspect = true;
        auto& title = header.add<Label>("title", QRectF(86, 0, 111, 8),
                                        "Demonstrativo de Resultado de Vendas");
        title.font = arial(14, true);
        title.align = Align::Right;
        header.add<Line>("rule", QRectF(0, 17, 197, 1));
        header.add<CheckBox>("cbVendas", QRectF(0, 20, 3, 3), true);
        header.add<Label>("lblVendas", QRectF(4, 20, 30, 4), "Vendas");
        header.add<CheckBox>("cbTransf", QRectF(40, 20, 3, 3), false);
        header.add<Label>("lblTransf", QRectF(44, 20, 30, 4), "Transferências");
        header.add<Shape>("bar", QRectF(0, 26, 197, 6), QColor(220, 220, 220)).pen = QColor();
        header.add<Label>("capCliente", QRectF(1, 27, 60, 4), "Cliente").font = arial(8, true);
        auto& capValor = header.add<Label>("capValor", QRectF(120, 27, 40, 4), "Valor");
        capValor.font = arial(8, true);
        capValor.align = Align::Right;
        auto& detail = report.detail(6, "detail");
        detail.add<DBText>("cliente", QRectF(1, 0, 100, 4), nullptr, "CLIENTE").font = arial(9);
        auto& valor = detail.add<DBText>("valor", QRectF(120, 0, 40, 4), nullptr, "VALOR",
                                         "#,0.000;-#,0.000");
        valor.font = arial(9);
        valor.align = Align::Right;
        auto& qtde = detail.add<DBText>("qtde", QRectF(165, 0, 30, 4), nullptr, "QTDE", "#,0;-#,0");
        qtde.font = arial(9);
        qtde.align = Align::Center;
        auto& footer = report.pageFooter(8, "footer");
        auto& note = footer.add<Label>("nota", QRectF(0, 0, 120, 4), "Valores em reais, sem IPI");
        note.font = arial(7, false, true);
        footer.add<Label>("lblPagina", QRectF(160, 0, 15, 4), "Página:");
        footer.add<SystemVariable>("pageNo", QRectF(175, 0, 10, 4),
                                   SystemVariable::What::PageNumber);
    }
};

// The page of a PDF file as pixels.
QImage rasterise(const QString& pdf, int dpi) {
    const QString prefix = pdf + QStringLiteral(".page");
    toolOutput("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-gray", "-png",
                            "-singlefile", pdf, prefix});
    return QImage(prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// Ink of `a` with no ink of `b` within `reach` pixels: what is drawn in one
// image and missing, or moved, in the other. Anti-aliasing and the rounding of
// glyph edges stay within a pixel.
int inkMissing(const QImage& a, const QImage& b, int reach) {
    int missing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* row = a.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            if (row[x] > 96)
                continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= b.height())
                    continue;
                const uchar* other = b.constScanLine(yy);
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int xx = x + dx;
                    found = xx >= 0 && xx < b.width() && other[xx] < 192;
                }
            }
            missing += !found;
        }
    }
    return missing;
}

// The bookmarks of a PDF file as poppler reads them: "title@page", children
// indented by two spaces under their parent.
QStringList bookmarks(const QString& pdf) {
    QXmlStreamReader xml(
        toolOutput("pdftohtml", {"-xml", "-i", "-q", "-stdout", "-f", "1", "-l", "1", pdf}));
    QStringList out;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"outline")
            ++depth;
        else if (xml.isEndElement() && xml.name() == u"outline")
            --depth;
        else if (xml.isStartElement() && xml.name() == u"item") {
            const QString page = xml.attributes().value("page").toString();
            out << QString(2 * (depth - 1), ' ') + xml.readElementText() + "@" + page;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// What qpdf finds wrong in the file's structure (its cross-reference table,
// object and stream syntax), which poppler's tools would mend in silence;
// empty when nothing.
QString structureErrors(const QString& pdf) {
    QProcess p;
    p.start("qpdf", {"--check", pdf});
    EXPECT_TRUE(p.waitForFinished(120000));
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// The documents the two writers take: with letters outside WinAnsi through
// libharu, which embeds a font; without, streamed page by page.
constexpr struct {
    const char* name;
    bool outsideWinAnsi;
} kWriters[] = {{"letters outside WinAnsi", true}, {"WinAnsi only", false}};

int ink(const QImage& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.constScanLine(y)[x] <= 96;
    return n;
}

// Our file names Helvetica without embedding it, as PDF's standard fonts go;
// the rasteriser draws it with the machine's substitute. Pages compare glyph
// by glyph only where that substitute is the face Qt draws: why not, or empty.
std::string helveticaUnlikeQts() {
    const QString helvetica = toolOutput("fc-match", {"-f", "%{family}", "Helvetica"});
    if (helvetica.contains(QStringLiteral("Liberation Sans")))
        return {};
    return "Helvetica is drawn here as " + helvetica.toStdString() + ", not Liberation Sans";
}

TEST_F(EngineTest, PdfReadsBackAsTheTextDevicePrintsIt) {
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        SalesReport r(writer.outsideWinAnsi);
        const auto doc = generate(r.report);
        QTemporaryDir dir;
        const QString file = dir.filePath("relatorio.pdf");

        writePdf(*doc, file);
        EXPECT_EQ(structureErrors(file), QString());

        QStringList printed;
        for (const PrintedText& t : printedTexts(*doc))
            printed << t.text;
        // -raw keeps the order of the page's drawing, which is the order of the items.
        EXPECT_EQ(words(toolOutput("pdftotext", {"-raw", file, "-"})).toStdString(),
                  words(printed.join(' ')).toStdString());

        const QString info = toolOutput("pdfinfo", {file});
        EXPECT_TRUE(
            info.contains(QRegularExpression("Title:\\s+Demonstrativo de Resultado de Vendas\\n")))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(writer.outsideWinAnsi
                                                         ? "Author:\\s+Łódź Ω Comércio\\n"
                                                         : "Author:\\s+Lodz Comércio\\n")))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+Comércio Łódź Ltda\\n")));
        EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Demonstrativo\\n")));
        EXPECT_TRUE(
            info.contains(QRegularExpression("CreationDate:\\s+Tue Mar\\s+5 14:07:00 2024")));
        EXPECT_TRUE(info.contains(
            QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts")));

        // Standard fonts for the usual texts, one embedded face for the rest.
        const QString fonts = toolOutput("pdffonts", {file});
        for (const char* face : {"Helvetica ", "Helvetica-Bold ", "Helvetica-Oblique "})
            EXPECT_TRUE(fonts.contains(face)) << face << "\n" << fonts.toStdString();
        EXPECT_EQ(fonts.count("LiberationSans"), writer.outsideWinAnsi ? 1 : 0)
            << fonts.toStdString();

        const QString images = toolOutput("pdfimages", {"-list", file});
        EXPECT_EQ(images.count(QRegularExpression("\\n\\s+1\\s+\\d+\\s+image\\s")), 3)
            << images.toStdString();
        EXPECT_EQ(images.count(QRegularExpression("\\n\\s+1\\s+\\d+\\s+smask\\s")), 1);
    }
}

TEST_F(EngineTest, PdfPageLooksLikeQtsWithinAPixel) {
    if (const std::string why = helveticaUnlikeQts(); !why.empty())
        GTEST_SKIP() << why;
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        SalesReport r(writer.outsideWinAnsi);
        const auto doc = generate(r.report);
        QTemporaryDir dir;
        const QString ours = dir.filePath("hpdf.pdf");
        const QString qts = dir.filePath("qt.pdf");
        writePdf(*doc, ours);
        writeQtPdf(*doc, qts);

        constexpr int dpi = 150;
        const QImage a = rasterise(ours, dpi);
        const QImage b = rasterise(qts, dpi);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        ASSERT_GT(ink(b), 5000);
        // Ink more than a pixel away from any ink of the other page: a text off its
        // line or its column, a missing rule, box or tick (the tick's stroke alone is
        // some twenty pixels). The two pages match to the pixel; a few strays are
        // left to other rasterisers.
        constexpr int kStrays = 8;
        EXPECT_LE(inkMissing(a, b, 1), kStrays) << "ink of ours where Qt has none";
        EXPECT_LE(inkMissing(b, a, 1), kStrays) << "ink of Qt's where ours has none";
        if (const char* keep = getenv("DEMO_KEEP_PAGES")) {
            a.save(QDir(keep).filePath("pagina-hpdf.png"));
            b.save(QDir(keep).filePath("pagina-qt.png"));
        }
    }
}

// A page of each kind of item, as a band of one row prints it.
struct PageCase {
    const char* name;
    void (*build)(Band& band);
};

Label& label(Band& band, const char* name, QRectF rect, const char* text, Align align,
             const FontSpec& font = arial(10)) {
    auto& l = band.add<Label>(name, rect, text);
    l.align = align;
    l.font = font;
    return l;
}

constexpr Align kAligns[] = {Align::Left, Align::Center, Align::Right};

const PageCase kPages[] = {
    {"texts in every alignment, face and size",
     [](Band& band) {
         FontSpec faces[] = {arial(7), arial(10, true), arial(12, false, true), arial(9),
                             arial(16, true, true)};
         faces[3].underline = true;
         faces[3].color = QColor(90, 0, 0);
         faces[4].family = QStringLiteral("Times New Roman");
         for (int f = 0; f < 5; ++f)
             for (int a = 0; a < 3; ++a)
                 label(band, "t", QRectF(5 + a * 45, 5 + f * 12, 44, 10), "Mão de obra 1.234,50",
                       kAligns[a], faces[f]);
         FontSpec mono = arial(10);
         mono.family = QStringLiteral("Courier New");
         label(band, "mono", QRectF(5, 70, 130, 6), "Código 0042 — “aspas” €", Align::Right, mono);
     }},
    {"wrapped texts",
     [](Band& band) {
         for (int a = 0; a < 3; ++a) {
             auto& m =
                 band.add<Memo>("memo", QRectF(5 + a * 45, 5, 40, 20),
                                QStringList{"Observações do pedido: entregar no depósito central "
                                            "antes das dez horas, com nota fiscal e romaneio."});
             m.align = kAligns[a];
             m.font = arial(9);
         }
     }},
    {"clipped texts and numbers too wide for their cells",
     [](Band& band) {
         for (int a = 0; a < 3; ++a)
             label(band, "long", QRectF(5 + a * 45, 5, 30, 6),
                   "Distribuidora de Alimentos Bom Preço Ltda", kAligns[a]);
         auto& n = band.add<DBText>("valor", QRectF(5, 15, 12, 6), nullptr, "VALOR", "#,0.00");
         n.font = arial(10);
         n.align = Align::Right;
     }},
    {"check boxes",
     [](Band& band) {
         for (int i = 0; i < 4; ++i) {
             band.add<CheckBox>("on", QRectF(5 + i * 20, 5, 3 + i * 2, 3 + i * 2), true);
             band.add<CheckBox>("off", QRectF(5 + i * 20, 20, 3 + i * 2, 3 + i * 2), false);
         }
         band.add<CheckBox>("wide", QRectF(90, 5, 12, 4), true);
     }},
    {"images with and without transparency, stretched and kept in aspect",
     [](Band& band) {
         band.add<Image>("png", QRectF(5, 5, 30, 15)).picture = logo("PNG", true);
         band.add<Image>("jpg", QRectF(40, 5, 30, 15)).picture = logo("JPG", false);
         auto& kept = band.add<Image>("bmp", QRectF(75, 5, 20, 30));
         kept.picture = logo("BMP", false);
         kept.keepAspect = true;
         band.add<Image>("tall", QRectF(100, 5, 10, 30)).picture = logo("PNG", true);
         auto& wide = band.add<Image>("wide", QRectF(5, 40, 60, 10));
         wide.picture = logo("PNG", true);
         wide.keepAspect = true;
     }},
    {"lines and frames",
     [](Band& band) {
         const Line::Position sides[] = {Line::Position::Top, Line::Position::Bottom,
                                         Line::Position::Left, Line::Position::Right};
         for (int i = 0; i < 4; ++i) {
             auto& l = band.add<Line>("rule", QRectF(5 + i * 30, 5, 25, 20), sides[i]);
             l.weight = 0.5 + i;
             l.color = i == 3 ? QColor(0, 0, 140) : QColor(Qt::black);
         }
         band.add<Shape>("framed", QRectF(5, 30, 30, 15));
         band.add<Shape>("filled", QRectF(40, 30, 30, 15), QColor(40, 40, 40)).pen = QColor();
         auto& both = band.add<Shape>("both", QRectF(75, 30, 30, 15), QColor(200, 200, 200));
         both.penWidth = 3;
         auto& shaded =
             label(band, "shaded", QRectF(110, 30, 30, 6), "Total", Align::Center, arial(10, true));
         shaded.background = QColor(50, 50, 50);
         shaded.font.color = Qt::white;
     }},
};

// The page as the screen, the printer and Qt's PDF draw it, at `dpi`.
QImage painted(const Document& doc, QSize size, int dpi) {
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    PagePainter(doc).paint(p, 0, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return img.convertToFormat(QImage::Format_Grayscale8);
}

// Our PDF and the QPainter drawing are two sinks of one page walker: each
// page of the table looks the same in both, within a pixel, whichever way
// the file is written.
TEST_F(EngineTest, PdfPagesLookLikeThePaintedOnesWithinAPixel) {
    if (const std::string why = helveticaUnlikeQts(); !why.empty())
        GTEST_SKIP() << why;
    for (const auto& writer : kWriters) {
        for (const PageCase& page : kPages) {
            SCOPED_TRACE(std::string(writer.name) + ": " + page.name);
            const auto data = fixture::pipeline(
                {"NOME", "VALOR"}, {{writer.outsideWinAnsi ? "Łódź Ω" : "Lodz", 1234567.891}});
            Report report{"Páginas"};
            report.page.paper = QSizeF(150, 100);
            report.page.left = report.page.top = report.page.right = report.page.bottom = 5;
            report.pipeline = data.get();
            auto& band = report.detail(85, "detail");
            band.add<DBText>("nome", QRectF(110, 78, 30, 5), nullptr, "NOME").font = arial(9);
            page.build(band);
            const auto doc = generate(report);
            ASSERT_EQ(doc->pageCount(), 1);

            QTemporaryDir dir;
            const QString file = dir.filePath("pagina.pdf");
            writePdf(*doc, file);
            constexpr int dpi = 150;
            const QImage ours = rasterise(file, dpi);
            ASSERT_FALSE(ours.isNull());
            const QImage theirs = painted(*doc, ours.size(), dpi);
            ASSERT_GT(ink(theirs), 200);
            constexpr int kStrays = 8;
            EXPECT_LE(inkMissing(ours, theirs, 1), kStrays) << "ink of the PDF's alone";
            EXPECT_LE(inkMissing(theirs, ours, 1), kStrays) << "ink of the painted page's alone";
            if (const char* keep = getenv("DEMO_KEEP_PAGES")) {
                const QString stem = QStringLiteral("%1-%2")
                                         .arg(&page - kPages)
                                         .arg(writer.outsideWinAnsi ? "libharu" : "streamed");
                ours.save(QDir(keep).filePath(stem + "-pdf.png"));
                theirs.save(QDir(keep).filePath(stem + "-painted.png"));
            }
        }
    }
}

// A year of the report by client runs past 32,767 pages, more than one list
// of pages of a PDF file may hold.
TEST_F(EngineTest, PdfOfMorePagesThanOneListHolds) {
    Document doc;
    constexpr int kPages = 33000;
    for (int p = 1; p <= kPages; ++p) {
        Page page;
        const QString text = QString::number(p);
        page.add(Item{10, 10, 30, 5, 0, 0, ItemKind::Text, AlignLeft, doc.styleIndex(Style{}), 0},
                 text);
        doc.addPage(page);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("paginas.pdf");
    writePdf(doc, file);
    EXPECT_EQ(structureErrors(file), QString());
    EXPECT_TRUE(toolOutput("pdfinfo", {file}).contains(QRegularExpression("Pages: +33000\\b")));
    EXPECT_EQ(toolOutput("pdftotext", {"-f", "32999", "-l", "33000", file, "-"}).simplified(),
              "32999 33000");
}

// Days and, under each, its clients: every entry opens the page where its
// group's first block lands, in the whole file and in a range of its pages.
TEST_F(EngineTest, PdfCarriesTheGroupsAsBookmarks) {
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const QString other = writer.outsideWinAnsi ? "Łódź Ω" : "Lodz & Filhos";
        auto data = fixture::pipeline({"DIA", "CLIENTE", "VAL"}, {{"01/03/2024", "Ações Ltda", 1},
                                                                  {"01/03/2024", "Ações Ltda", 2},
                                                                  {"01/03/2024", other, 3},
                                                                  {"02/03/2024", "Ações Ltda", 4},
                                                                  {"02/03/2024", "São João", 5},
                                                                  {"02/03/2024", "São João", 6},
                                                                  {"02/03/2024", "São João", 7},
                                                                  {"02/03/2024", "São João", 8},
                                                                  {"03/03/2024", "Zeta & Cia", 9}});
        Report r("bookmarks");
        fixture::smallPage(r);
        r.pipeline = data.get();
        Group& day = r.addGroup("dia", "DIA");
        day.header().height = 10;
        Group& client = r.addGroup("cliente", "CLIENTE");
        client.header().height = 10;
        r.detail(10).add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");
        const auto doc = generate(r);
        ASSERT_EQ(fixture::flow(*doc).join(' '),
                  "val=1 val=2 val=3 -- val=4 val=5 val=6 -- val=7 val=8 val=9");
        QTemporaryDir dir;

        const QString whole = dir.filePath("inteiro.pdf");
        writePdf(*doc, whole);
        EXPECT_EQ(structureErrors(whole), QString());
        // Each page holds six 10 mm lines (group headers count); a header that
        // would end a page goes with its first row to the next.
        EXPECT_EQ(
            bookmarks(whole),
            (QStringList{"01/03/2024@1", "  Ações Ltda@1", "  " + other + "@1", "02/03/2024@2",
                         "  Ações Ltda@2", "  São João@2", "03/03/2024@3", "  Zeta & Cia@3"}));

        // Pages 2 to 3: the entries of those pages, numbered as the file's pages.
        const QString part = dir.filePath("parte.pdf");
        writePdf(*doc, part, {2, 3});
        EXPECT_EQ(structureErrors(part), QString());
        EXPECT_EQ(bookmarks(part), (QStringList{"02/03/2024@1", "  Ações Ltda@1", "  São João@1",
                                                "03/03/2024@2", "  Zeta & Cia@2"}));
    }
}

TEST_F(EngineTest, PdfThatCannotBeWrittenLeavesNoFile) {
    SalesReport r;
    const auto doc = generate(r.report);
    QTemporaryDir dir;
    const QString locked = dir.filePath("somente-leitura");
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool root = QFileInfo(locked).isWritable();

    const QString cases[] = {dir.filePath("sem-pasta/relatorio.pdf"),
                             root ? QString() : locked + "/relatorio.pdf",
                             dir.path() /* a folder where the file should be */};
    for (const QString& target : cases) {
        if (target.isEmpty())
            continue;
        try {
            writePdf(*doc, target);
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(target)) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Não foi possível gravar"))
                << e.what();
        }
    }
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Nothing half-written is left beside the targets.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList());

    // An existing file is replaced whole.
    const QString existing = dir.filePath("relatorio.pdf");
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    writePdf(*doc, existing);
    EXPECT_TRUE(toolOutput("pdftotext", {existing, "-"}).contains("Łódź Ω Comércio"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
}

// The disk fills up halfway through the file (here the process's limit on a
// file's size, which fails a write as a full disk does): the error reaches
// the caller, in the user's words, from whichever thread met it, and no part
// of the file is left.
TEST_F(EngineTest, PdfThatRunsOutOfDiskLeavesNoFile) {
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        SalesReport r(writer.outsideWinAnsi);
        r.data = fixture::pipeline({"CLIENTE", "VALOR", "QTDE"}, {});
        // Some 250 pages: far more than a writer queue holds follow the failure,
        // which once left the libharu path waiting for good on a full queue.
        for (int i = 0; i < 10000; ++i)
            r.data->addRow(
                {writer.outsideWinAnsi ? "Łódź " + QString::number(i) : QString::number(i), i * 1.5,
                 i});
        r.report.pipeline = r.data.get();
        const auto doc = generate(r.report);
        QTemporaryDir dir;
        const QString target = dir.filePath("cheio.pdf");

        ::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        QString message;
        try {
            writePdf(*doc, target);
        } catch (const std::runtime_error& e) {
            message = QString::fromUtf8(e.what());
        }
        ::setrlimit(RLIMIT_FSIZE, &before);

        EXPECT_TRUE(message.startsWith("Não foi possível gravar o arquivo PDF \"" + target))
            << message.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// "Cancelar" while the file is written: no new file, the old one untouched.
TEST_F(EngineTest, PdfCancelledMidwayLeavesTheOldFile) {
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        SalesReport r(writer.outsideWinAnsi);
        r.data = fixture::pipeline({"CLIENTE", "VALOR", "QTDE"}, {});
        for (int i = 0; i < 400; ++i)
            r.data->addRow({writer.outsideWinAnsi ? "Łódź" : "Lodz", i, i});
        r.report.pipeline = r.data.get();
        const auto doc = generate(r.report);
        ASSERT_GT(doc->pageCount(), 5);
        QTemporaryDir dir;
        const QString target = dir.filePath("anterior.pdf");
        writeFileBytes(target, "anterior");

        std::vector<int> seen;
        const bool written = writePdf(*doc, target, {}, [&](const Progress& p) {
            EXPECT_TRUE(p.writing);
            EXPECT_EQ(p.pages, doc->pageCount());
            seen.push_back(p.page);
            return p.page < 3;
        });

        EXPECT_FALSE(written);
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "anterior");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"anterior.pdf"});
    }
}

// Texts that only look outside WinAnsi: an accent stored apart from its
// letter, and cp1252 text read as Latin-1 (its quotes and dash as C1 codes).
// They print in the standard fonts, and the file stays streamed.
TEST_F(EngineTest, PdfOfDecomposedAccentsAndC1CodesStaysInTheStandardFonts) {
    auto data =
        fixture::pipeline({"T"}, {{QString::fromUtf8("Cafe\u0301 Sa\u0303o Joa\u0303o")},
                                  {QString::fromUtf8("\u0093aspas\u0094 \u0096 \u0080 5")}});
    Report r("c1");
    fixture::smallPage(r);
    r.pipeline = data.get();
    r.detail(10).add<DBText>("t", QRectF(0, 0, 80, 5), nullptr, "T");
    const auto doc = generate(r);
    QTemporaryDir dir;
    const QString file = dir.filePath("c1.pdf");
    writePdf(*doc, file);
    EXPECT_FALSE(toolOutput("pdffonts", {file}).contains("Liberation"));
    const QString text = toolOutput("pdftotext", {"-raw", file, "-"});
    EXPECT_TRUE(text.contains("Café São João")) << text.toStdString();
    EXPECT_TRUE(text.contains("“aspas” – € 5")) << text.toStdString();
}

// A range past the last page is refused in words, for the PDF device and for
// the printer, and leaves no file.
TEST_F(EngineTest, APageRangePastTheEndIsRefused) {
    SalesReport r;
    const auto doc = generate(r.report);
    ASSERT_EQ(doc->pageCount(), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath("alem.pdf");
    for (const PageRange range : {PageRange{2, 5}, PageRange{3, 0}}) {
        try {
            writePdf(*doc, file, range);
            ADD_FAILURE() << "no error for " << range.first << "-" << range.last;
        } catch (const PageRangeError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nenhuma página a imprimir: o intervalo pedido "
                                                  "começa na página %1 e o relatório tem 1 página.")
                                       .arg(range.first));
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(4, 6);
    EXPECT_THROW(printPages(*doc, printer), PageRangeError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(EngineTest, PrintingToAPdfFileWritesThroughThePdfDevice) {
    SalesReport r;
    QTemporaryDir dir;
    const QString file = dir.filePath("impresso.pdf");
    r.report.choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    };

    ASSERT_TRUE(rpt::print(r.report));

    EXPECT_TRUE(toolOutput("pdffonts", {file}).contains("Helvetica"));
    EXPECT_TRUE(toolOutput("pdfinfo", {file}).contains(QRegularExpression("Subject:\\s+Comércio")));
}

} // namespace
