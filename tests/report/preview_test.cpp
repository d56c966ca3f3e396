// The preview window driven by key and mouse events, offscreen.
#include "application.h"
#include "lang_dispatcher.h"
#include "modal.h"
#include "numedit.h"
#include "preview/preview.h"
#include "report/viewer.h"
#include "report_fixture.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace rpt;

namespace {

// Forty pages of six lines, a group per page.
struct PagedReport {
    std::unique_ptr<MemoryPipeline> data =
        std::make_unique<MemoryPipeline>(QStringList{"PAG", "V"});
    Report report{"Demonstrativo"};
    int generations = 0;

    explicit PagedReport(int pages = 40) {
        for (int i = 0; i < pages * 6; ++i)
            data->addRow({i / 6, i});
        fixture::smallPage(report);
        report.page.paper = QSizeF(297, 210);
        report.pipeline = data.get();
        report.addGroup("pag", "PAG").outline = true;
        report.detail(10).add<DBText>("v", QRectF(0, 0, 20, 5), nullptr, "V");
        report.page.bottom = 210 - 10 - 10 - 60 - 10; // six 10 mm lines a page
        report.beforePrint = [this](Report&) { ++generations; };
    }
};

class PreviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qtApp(); }

    void open(PagedReport& r) {
        preview = std::make_unique<TF_Preview>();
        preview->attach(r.report);
        preview->show();
        QApplication::setActiveWindow(preview.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview.get()));
        QApplication::processEvents();
        numEdit = preview->findChild<TNumEdit*>("NumEdit1");
        viewer = preview->viewer();
    }
    QScrollBar* vbar() const { return viewer->scrollArea()->verticalScrollBar(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(numEdit, Qt::Key(k), m);
    }
    void chooseZoom(const QString& text) {
        auto* combo = preview->findChild<QComboBox*>("AdrockComboBox1");
        combo->setFocus();
        combo->setCurrentIndex(combo->findText(text));
        QApplication::processEvents();
    }
    QString status() const { return preview->findChild<QLabel*>("L_Status")->text(); }

    std::unique_ptr<TF_Preview> preview;
    TNumEdit* numEdit = nullptr;
    Viewer* viewer = nullptr;
};

TEST_F(PreviewTest, GeneratesOnceWhenThePageFieldFirstGetsTheFocus) {
    PagedReport r;
    open(r);

    EXPECT_TRUE(preview->executed());
    EXPECT_EQ(r.generations, 1);
    EXPECT_EQ(viewer->pageCount(), 40);
    EXPECT_EQ(numEdit->text(), "1");
    EXPECT_EQ(status(), "Página 1 de 40");
    for (int i = 0; i < 3; ++i) {
        preview->findChild<QComboBox*>("AdrockComboBox1")->setFocus();
        QApplication::processEvents();
        numEdit->setFocus();
        QApplication::processEvents();
    }
    EXPECT_EQ(r.generations, 1);
    // Thumbnails are painted only for the rows on screen.
    EXPECT_GT(viewer->thumbnailsPainted(), 0);
    EXPECT_LT(viewer->thumbnailsPainted(), 40);
    // No outline unless the report asks for one, and nothing of it left over
    // the thumbnails: their list starts at the top of the side panel.
    auto* lado = preview->findChild<QTabWidget*>("sidePanel");
    EXPECT_EQ(lado->count(), 1);
    EXPECT_FALSE(preview->findChild<QTreeWidget*>("outline")->isVisible());
    auto* miniaturas = preview->findChild<QListView*>("thumbnails");
    EXPECT_LE(miniaturas->mapTo(lado, QPoint(0, 0)).y(), 4);
}

TEST_F(PreviewTest, NavigationKeysOfThePageField) {
    PagedReport r;
    r.report.showOutline = true;
    open(r);
    chooseZoom("150%");
    ASSERT_GT(vbar()->maximum(), 0) << "the page must be taller than the view";

    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(viewer->absolutePageNo(), 40);
    EXPECT_EQ(numEdit->value(), 40);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(viewer->absolutePageNo(), 1);

    // Typed page and Enter: the page shows and the focus stays.
    numEdit->selectAll();
    QTest::keyClicks(numEdit, "7");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer->absolutePageNo(), 7);
    EXPECT_TRUE(numEdit->hasFocus());

    // Page Down scrolls 10 steps; at the bottom it turns the page, shown from the top.
    key(Qt::Key_PageDown);
    EXPECT_EQ(vbar()->value(), std::min(vbar()->maximum(), 10 * vbar()->singleStep()));
    key(Qt::Key_End);
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer->absolutePageNo(), 8);
    EXPECT_EQ(vbar()->value(), 0);
    // Page Up at the top goes back a page, shown from its bottom.
    key(Qt::Key_PageUp);
    EXPECT_EQ(viewer->absolutePageNo(), 7);
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    // Ctrl+Shift+Home is not Ctrl+Home: it only scrolls to the top.
    key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(viewer->absolutePageNo(), 7);
    EXPECT_EQ(vbar()->value(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(vbar()->value(), vbar()->singleStep());

    // Page Down on the last page at its bottom stays there, back at the top.
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_End);
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer->absolutePageNo(), 40);
    EXPECT_EQ(vbar()->value(), 0);

    // A page beyond the last shows the last one.
    numEdit->selectAll();
    QTest::keyClicks(numEdit, "99");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer->absolutePageNo(), 40);
    EXPECT_EQ(numEdit->text(), "40");

    // The page buttons.
    QTest::mouseClick(preview->findChild<QToolButton*>("SpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    QTest::mouseClick(preview->findChild<QToolButton*>("SpeedButton5"), Qt::LeftButton);
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    QTest::mouseClick(preview->findChild<QToolButton*>("SpeedButton6"), Qt::LeftButton);
    QTest::mouseClick(preview->findChild<QToolButton*>("SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(viewer->absolutePageNo(), 39);
    EXPECT_EQ(status(), "Página 39 de 40");

    // The outline lists the groups and the pages; a click shows the page.
    auto* outline = preview->findChild<QTreeWidget*>("outline");
    ASSERT_EQ(preview->findChild<QTabWidget*>("sidePanel")->count(), 2);
    QTreeWidgetItem* root = outline->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 41); // 40 groups and "Páginas"
    emit outline->itemClicked(root->child(11), 0);
    EXPECT_EQ(viewer->absolutePageNo(), 12);
}

TEST_F(PreviewTest, ThePageFieldTakesTheLastPageNumberOfALongReport) {
    PagedReport r(2);
    open(r);
    const int designWidth = numEdit->width();
    auto doc = std::make_unique<Document>();
    for (int p = 0; p < 1000; ++p)
        doc->addPage(Page());
    doc->complete = true;
    viewer->setDocument(std::move(doc));

    QTest::keyClicks(numEdit, "1000");
    EXPECT_EQ(numEdit->text(), "1000");
    key(Qt::Key_Return);
    EXPECT_EQ(viewer->absolutePageNo(), 1000);
    EXPECT_LE(numEdit->widthToFit(numEdit->paintedText()), numEdit->width()); // "1.000"

    // A short report keeps the design width.
    viewer->setDocument(std::make_unique<Document>());
    EXPECT_EQ(numEdit->width(), designWidth);
}

// The viewer's own texts follow the library's language (Portuguese by default).
TEST_F(PreviewTest, TheViewersTextsFollowTheLanguage) {
    const struct {
        int language;
        const char *status, *tabs;
    } cases[] = {
        {3, "Page 1 of 2", "Outline|Thumbnails"},
        {2, "Página 1 de 2", "Estructura|Miniaturas"},
        {1, "Página 1 de 2", "Estrutura|Miniaturas"},
    };
    i18n::LangDispatcher dispatcher;
    dispatcher.makeMain();
    for (const auto& c : cases) {
        dispatcher.setActiveLanguage(c.language);
        PagedReport r(2);
        r.report.showOutline = true;
        open(r);
        EXPECT_EQ(status(), c.status);
        auto* side = preview->findChild<QTabWidget*>("sidePanel");
        QStringList tabs;
        for (int i = 0; i < side->count(); ++i)
            tabs << side->tabText(i);
        EXPECT_EQ(tabs.join('|'), c.tabs);
    }
}

TEST_F(PreviewTest, ZoomChoicesAndTheFocusGoingBackToThePageField) {
    PagedReport r(2);
    open(r);
    const double screenMm = viewer->logicalDpiX() / 25.4;
    const int deadSpace = 30;
    const double pageWidth = (viewer->scrollArea()->viewport()->width() - 2 * deadSpace) / 297.0;
    EXPECT_NEAR(viewer->scale(), pageWidth, 1e-9);

    chooseZoom("Tamanho Normal");
    EXPECT_DOUBLE_EQ(viewer->scale(), screenMm);
    EXPECT_TRUE(numEdit->hasFocus());
    chooseZoom("50%");
    EXPECT_DOUBLE_EQ(viewer->scale(), screenMm / 2);
    chooseZoom("100%");
    EXPECT_DOUBLE_EQ(viewer->scale(), screenMm);
    chooseZoom("Página Inteira");
    const QSize area = viewer->scrollArea()->viewport()->size() - QSize(60, 60);
    EXPECT_NEAR(viewer->scale(), std::min(area.width() / 297.0, area.height() / 210.0), 1e-9);
    EXPECT_EQ(vbar()->maximum(), 0);
    EXPECT_TRUE(numEdit->hasFocus());
    // Ctrl+Z focuses the zoom list, even from the page field.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(preview->findChild<QComboBox*>("AdrockComboBox1")->hasFocus());
}

// The pages show as they are made: while page 4 is being laid out the first
// three are on screen, the user pages through them and the page field and
// "last page" know only those; the status says which page is being made. Esc
// then stops the generation and closes the window.
TEST_F(PreviewTest, PagesShowAsTheyComeAndEscStopsAndCloses) {
    PagedReport r(200);
    struct Seen {
        int pages = -1, afterLast = -1, field = -1, thumbnails = -1;
        QString status;
        bool generating = false;
    } seen;
    int footers = 0;
    r.report.pageFooter().beforePrint = [&](Band&) {
        if (++footers != 4)
            return;
        // open() is still showing the window
        Viewer* v = preview->viewer();
        seen.pages = v->pageCount();
        seen.generating = v->isGenerating();
        seen.status = status();
        QTest::mouseClick(preview->findChild<QToolButton*>("SpeedButton6"), Qt::LeftButton);
        seen.afterLast = v->absolutePageNo();
        seen.field = int(preview->findChild<TNumEdit*>("NumEdit1")->value());
        seen.thumbnails = v->thumbnails()->model()->rowCount();
        QCoreApplication::postEvent(
            QApplication::focusWidget(),
            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    // open() without waiting for a window that closes itself
    preview = std::make_unique<TF_Preview>();
    preview->attach(r.report);
    preview->show();
    QApplication::setActiveWindow(preview.get());
    (void)QTest::qWaitForWindowActive(preview.get(), 1000);
    QApplication::processEvents();
    viewer = preview->viewer();

    EXPECT_EQ(seen.pages, 3);
    EXPECT_TRUE(seen.generating);
    EXPECT_EQ(seen.status, "Gerando página 3...");
    EXPECT_EQ(seen.afterLast, 3);
    EXPECT_EQ(seen.field, 3);
    EXPECT_EQ(seen.thumbnails, 3);
    EXPECT_FALSE(viewer->isGenerating());
    EXPECT_LT(footers, 10);
    EXPECT_FALSE(preview->isVisible());
}

// While a long report is made, the thumbnails on screen show their pages
// (read from what reached the screen, not from a fresh rendering), and laying
// out the growing list paints none of the pages off screen.
TEST_F(PreviewTest, ThumbnailsShowTheirPagesWhileTheRestIsMade) {
    PagedReport r(400);
    int footers = 0, painted = -1, ink = -1;
    r.report.pageFooter().beforePrint = [&](Band&) {
        if (++footers != 300)
            return;
        QApplication::processEvents();
        QListView* list = preview->viewer()->thumbnails();
        const QRect first = list->visualRect(list->model()->index(0, 0));
        const QImage screen = preview->screen()->grabWindow(preview->winId()).toImage();
        const QImage shown = screen.copy(
            QRect(list->viewport()->mapTo(preview.get(), first.topLeft()), first.size()));
        ink = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ink += qGray(shown.pixel(x, y)) < 128;
        painted = preview->viewer()->thumbnailsPainted();
    };
    open(r);
    EXPECT_GT(ink, 0);
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, 40); // the rows on screen, not the 299 pages made
}

// A finished generation keeps the page the user went to while it ran, and the
// status turns to "Página X de Y".
TEST_F(PreviewTest, TheEndOfGenerationKeepsThePageShown) {
    PagedReport r(6);
    int footers = 0;
    r.report.pageFooter().beforePrint = [&](Band&) {
        if (++footers == 4)
            preview->viewer()->gotoPage(2);
    };
    open(r);
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    EXPECT_EQ(status(), "Página 2 de 6");
    EXPECT_EQ(viewer->thumbnails()->model()->rowCount(), 6);
}

TEST_F(PreviewTest, ExecuteShowsModallyAndSairCloses) {
    PagedReport r(3);
    TF_Preview window;
    app::ScopedModalHooks hooks;
    int pagesSeen = 0;
    hooks.onModal = [&](QWidget& w) {
        ASSERT_EQ(&w, &window);
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        QApplication::processEvents();
        pagesSeen = window.viewer()->pageCount();
        QTest::mouseClick(window.findChild<QToolButton*>("B_Sair"), Qt::LeftButton);
    };
    window.Execute(r.report);
    EXPECT_EQ(pagesSeen, 3);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Visualização");
}

TEST_F(PreviewTest, PrintsThroughTheViewerWithoutGeneratingAgain) {
    PagedReport r(3);
    QTemporaryDir dir;
    const QString file = dir.filePath("p.pdf");
    r.report.choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    };
    open(r);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(r.generations, 1);
    EXPECT_GT(QFileInfo(file).size(), 1000);
}

// Printing to a PDF file tells its pages in the status line; closing the
// window stops the file: nothing new is left, and the old file stays as it was.
TEST_F(PreviewTest, PrintingToAFileShowsItsPagesAndClosingTheWindowCancelsIt) {
    PagedReport r(40);
    QTemporaryDir dir;
    const QString file = dir.filePath("p.pdf");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antigo");
    }
    r.report.choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    };
    open(r);
    QStringList shown;
    QObject::connect(viewer, &Viewer::statusChanged, preview.get(), [&](const QString& s) {
        shown << status();
        if (s == "Gravando página 3 de 40...") // as the window manager closes it
            QCoreApplication::postEvent(preview.get(), new QCloseEvent);
    });
    QTest::mouseClick(preview->findChild<QToolButton*>("B_Imprime"), Qt::LeftButton);

    EXPECT_TRUE(shown.contains("Gravando página 1 de 40...")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("Gravando página 3 de 40..."));
    EXPECT_FALSE(shown.contains("Gravando página 4 de 40..."));
    EXPECT_FALSE(viewer->isGenerating());
    EXPECT_FALSE(preview->isVisible());
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "antigo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"p.pdf"});
}

// The print dialog is opened on pages already made: it offers the range
// from the first to the last of them.
TEST_F(PreviewTest, ThePrintDialogKnowsThePageCount) {
    PagedReport r(7);
    open(r);
    int first = -1, last = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        first = dialog->minPage();
        last = dialog->maxPage();
        dialog->reject();
    });
    poll.start(10);
    QTest::mouseClick(preview->findChild<QToolButton*>("B_Imprime"), Qt::LeftButton);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(r.generations, 1);
}

// Shown by Execute, a failing generation closes the window (no blank page left
// on screen) and Execute throws the error once the window is gone.
TEST_F(PreviewTest, AnErrorWhileExecuteGeneratesClosesTheWindowAndIsThrown) {
    PagedReport r(3);
    r.report.detail().beforePrint = [](Band&) {
        throw std::runtime_error("canceling statement due to statement timeout");
    };
    TF_Preview window;
    app::ScopedModalHooks hooks;
    bool closedByItself = true;
    hooks.onModal = [&](QWidget&) {
        // the pages are made once the window shows, in this loop
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        QApplication::processEvents();
        closedByItself = !window.isVisible();
    };
    EXPECT_THROW(window.Execute(r.report), std::runtime_error);
    EXPECT_TRUE(closedByItself); // not by the hooks, which close what is left open
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PreviewTest, AnErrorWhileGeneratingGoesToTheErrorHandlerAndTheWindowStaysOpen) {
    PagedReport r(3);
    r.report.detail().beforePrint = [](Band&) {
        throw std::runtime_error("ORA-01476: divisor is equal to zero");
    };
    std::vector<std::string> errors;
    const auto previous = app::Application::instance().setExceptionHandler(
        [&](const std::exception& e) { errors.push_back(e.what()); });
    struct Restore {
        app::ExceptionHandler h;
        ~Restore() { app::Application::instance().setExceptionHandler(h); }
    } restore{previous};
    open(r);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("divisor"), std::string::npos);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(viewer->isGenerating());
    // The focus coming back does not run into the same error again.
    preview->findChild<QComboBox*>("AdrockComboBox1")->setFocus();
    numEdit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
