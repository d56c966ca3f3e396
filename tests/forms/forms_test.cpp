// The base windows driven by keys and clicks: the Enter convention, Esc, the report
// toolbar and its run guard.
#include "abort.h"
#include "dbgrid.h"
#include "focus.h"
#include "modal.h"
#include "numedit.h"
#include "print_form5.h"
#include "qstring_print.h"
#include "safe_call.h"
#include "single_form5.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Every test that types or clicks calls this first, because the focus checks (hasFocus,
// focusWidget) read the focus of the active window. The ASSERT returns only from this helper, so a
// window that never becomes active shows up as a failure and the test goes on.
void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// An entry window whose fields are stacked in the order the Enter test walks. The two-row,
// three-column model makes column 2 the last one, so Enter on it wraps back to column 0.
class EntryWindow : public TF_Single_Form5 {
public:
    QLineEdit* first = new QLineEdit;
    TNumEdit* code = new TNumEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    forms::DBGrid* grid = new forms::DBGrid;
    QLineEdit* last = new QLineEdit;
    QStandardItemModel model{2, 3};
    // Each sender that reached B_SairClick, in order, so the Esc test can prove the close went
    // through the exit button.
    QList<QObject*> exits;

    EntryWindow() {
        auto* layout = new QVBoxLayout(body());
        // The order in which the fields are added is the Enter order the test expects: first, then
        // code, then memo.
        for (QWidget* w : std::initializer_list<QWidget*>{first, code, memo, grid, last})
            layout->addWidget(w);
        grid->setModel(&model);
        setClientSize(400, 400);
    }

protected:
    // Records the sender and then calls the base handler, which still closes the window; without
    // that call the isVisible check in the Esc test would fail.
    void B_SairClick(QObject* sender) override {
        exits << sender;
        TF_Single_Form5::B_SairClick(sender);
    }
};

TEST(EnterConvention, MovesOnWalksGridColumnsAndLeavesMemosAlone) {
    EntryWindow w;
    showActive(w);

    w.first->setFocus();
    w.first->setText("abc");
    QTest::keyClick(w.first, Qt::Key_Return);
    EXPECT_TRUE(w.code->hasFocus());
    EXPECT_EQ(w.first->text(), "abc");

    w.code->setText("12");
    QTest::keyClick(w.code, Qt::Key_Enter); // keypad Enter too, and no beep
    EXPECT_TRUE(w.memo->hasFocus());
    EXPECT_EQ(w.code->text(), "12");

    QTest::keyClicks(w.memo, "a");
    QTest::keyClick(w.memo, Qt::Key_Return);
    QTest::keyClicks(w.memo, "b");
    EXPECT_TRUE(w.memo->hasFocus());
    EXPECT_EQ(w.memo->toPlainText(), "a\nb");

    w.grid->setFocus();
    w.grid->setCurrentIndex(w.model.index(1, 1));
    // On row 1, Enter moves the current cell from column 1 to column 2 without giving up the
    // focus.
    QTest::keyClick(w.grid, Qt::Key_Return);
    EXPECT_EQ(w.grid->currentIndex(), w.model.index(1, 2));
    QTest::keyClick(w.grid, Qt::Key_Return);
    EXPECT_EQ(w.grid->currentIndex(), w.model.index(1, 0)); // after the last, the first
    EXPECT_TRUE(w.grid->hasFocus());
}

TEST(SingleForm, EscClosesThroughTheExitButton) {
    EntryWindow w;
    showActive(w);
    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_Escape);
    ASSERT_EQ(w.exits.size(), 1);
    EXPECT_EQ(w.exits[0], w.B_Sair);
    EXPECT_FALSE(w.isVisible());
}

// A report window whose run opens a modal "preview" and records what happened.
class ReportWindow : public TF_Print_Form5 {
public:
    // events logs "exit" when the field is left, then the objectName of each run button that got
    // through. run is the work a click does; when it is empty, a click is only logged.
    TNumEdit* field = new TNumEdit;
    QStringList events;
    std::function<void(QObject*)> run;

    ReportWindow() {
        auto* layout = new QVBoxLayout(body());
        layout->addWidget(field);
        // On a zero value the handler takes the focus back and calls app::Abort. The RunGuard test
        // expects that no button event is logged after this.
        connect(field, &TNumEdit::exited, this, app::guarded([this] {
                    events << "exit";
                    if (field->value() == 0) { // the field refuses to be left empty
                        app::takeFocusBack(field);
                        app::Abort();
                    }
                }));
    }

protected:
    void B_VisualizaClick(QObject* sender) override {
        events << sender->objectName();
        if (run)
            run(sender);
    }
    // Print follows the preview path, so a print click is logged under its own object name and
    // runs the same `run`.
    void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }
};

// Swaps in an exception handler that collects each what() text, keeping the handler it replaced.
// The destructor puts that handler back, so each test leaves the application as it found it.
struct Reported {
    QStringList messages;
    app::ExceptionHandler previous = app::application().setExceptionHandler(
        [this](const std::exception& e) { messages << QString::fromUtf8(e.what()); });
    ~Reported() { app::application().setExceptionHandler(previous); }
};

// A glyph over a bold caption: each button is tall enough for both, and the
// band for its buttons, so neither "Imprime" nor "Exportar" loses its foot.
TEST(ToolBand, ButtonsAndTheBandFitGlyphAndCaption) {
    ReportWindow w;
    showActive(w);
    const auto* band = w.findChild<QWidget*>(QStringLiteral("Panel_ToolBar"));
    ASSERT_NE(band, nullptr);
    for (const char* nome : {"B_Visualiza", "B_Imprime", "B_Exportar", "B_Sair"}) {
        SCOPED_TRACE(nome);
        const auto* b = w.findChild<QToolButton*>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->height(), b->sizeHint().height());
        // The band must be at least 8 pixels taller than each button.
        EXPECT_GE(band->height(), b->height() + 8); // the top strip and the bevel
    }
}

TEST(RunGuard, TheFocusedFieldsExitRunsFirstAndMayEndTheClick) {
    ReportWindow w;
    showActive(w);
    w.field->setFocus();
    w.field->setText("7");
    w.B_Visualiza->click();
    EXPECT_EQ(w.events, QStringList({"exit", "B_Visualiza"}));
    // After the field's exit handler and the run, no widget holds the focus.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    w.events.clear();
    w.field->setFocus();
    // With 0 the exit handler aborts, so only "exit" is logged and the field keeps the focus.
    w.field->setText("0");
    w.B_Visualiza->click();
    EXPECT_EQ(w.events, QStringList({"exit"}));
    EXPECT_TRUE(w.field->hasFocus());
}

TEST(RunGuard, ClicksDuringAModalRunAreIgnoredSilently) {
    ReportWindow w;
    Reported reported;
    app::ScopedModalHooks hooks;
    bool runningInside = false;
    // The hook runs while the preview is modal. It records that the window reports a run in
    // progress, clicks both buttons (neither is logged and no error is reported), then accepts the
    // preview to end the run.
    hooks.onModal = [&](QWidget& preview) {
        runningInside = w.isRunning();
        w.B_Imprime->click();
        w.B_Visualiza->click();
        static_cast<QDialog&>(preview).accept();
    };
    w.run = [](QObject*) {
        QDialog preview;
        app::execModal(preview);
    };
    w.B_Visualiza->click();
    EXPECT_TRUE(runningInside);
    EXPECT_EQ(w.events, QStringList({"B_Visualiza"}));
    EXPECT_TRUE(reported.messages.isEmpty());

    w.B_Imprime->click(); // released after the run
    EXPECT_EQ(w.events, QStringList({"B_Visualiza", "B_Imprime"}));
}

TEST(RunGuard, AFailedRunReportsItsErrorAndReleasesTheGuard) {
    ReportWindow w;
    Reported reported;
    // The thrown text must reach the handler, and the guard must be released so that the next
    // click runs again.
    w.run = [](QObject*) { throw std::runtime_error("division by zero"); };
    w.B_Visualiza->click();
    EXPECT_EQ(reported.messages, QStringList({"division by zero"}));
    EXPECT_FALSE(w.isRunning());
    w.run = nullptr;
    w.B_Visualiza->click();
    EXPECT_EQ(w.events, QStringList({"B_Visualiza", "B_Visualiza"}));
}

} // namespace
