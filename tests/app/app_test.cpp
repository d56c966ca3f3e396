// The application object: where escaped errors end, errors handed back through a
// focus move, modal windows answered by the test hook, and the owner window.
#include "abort.h"
#include "focus.h"
#include "modal.h"
#include "safe_call.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Records what reaches the exception handler while alive.
struct Reported {
    // Every message the installed handler receives, in order; previous is the handler it
    // displaced.
    QStringList messages;
    app::ExceptionHandler previous;
    Reported() {
        // setExceptionHandler returns the handler it replaces, so the destructor can put it back
        // and later tests see the default again.
        previous = app::application().setExceptionHandler(
            [this](const std::exception& e) { messages << QString::fromUtf8(e.what()); });
    }
    ~Reported() { app::application().setExceptionHandler(previous); }
};

TEST(AppErrors, AbortIsSilentEverythingElseReachesTheHandler) {
    Reported reported;
    // Abort ends the call with false and reports nothing; only the two throws below reach the
    // handler.
    EXPECT_FALSE(app::safely([] { app::Abort(); }));
    EXPECT_FALSE(app::safely([] { throw std::runtime_error("ORA-00001: chave duplicada"); }));
    EXPECT_FALSE(app::safely([] { throw 42; }));
    EXPECT_TRUE(app::safely([] {}));
    // The int thrown has no what(), so the handler hears of it as "Erro desconhecido.".
    EXPECT_EQ(reported.messages, QStringList({"ORA-00001: chave duplicada", "Erro desconhecido."}));

    // A handler that fails in turn never lets the error out.
    app::application().setExceptionHandler([](const std::exception&) { throw 1; });
    // The handler's own throw of 1 is swallowed: safely still returns false rather than letting it
    // out of the test.
    EXPECT_FALSE(app::safely([] { throw std::runtime_error("x"); }));
}

TEST(AppErrors, DefaultHandlerShowsTheErrorWithItsTechnicalText) {
    // With no handler replaced, the default one shows an Error dialog; the hooks record it instead
    // of waiting for a click.
    app::ScopedModalHooks hooks;
    app::safely([] { throw std::out_of_range("índice fora da faixa"); });
    ASSERT_EQ(hooks.asked.size(), 1u);
    EXPECT_EQ(hooks.asked[0].kind, app::DialogKind::Error);
    EXPECT_EQ(hooks.asked[0].text, "índice fora da faixa");
    EXPECT_TRUE(hooks.asked[0].details.contains("std::out_of_range"));
    EXPECT_TRUE(hooks.asked[0].details.contains("índice fora da faixa"));
}

// A field whose exit handler refuses to be left while it is empty, as input checks do.
class RequiredField : public QLineEdit {
public:
    int exits = 0;
    int focusIns = 0;

protected:
    void focusInEvent(QFocusEvent* e) override {
        ++focusIns;
        QLineEdit::focusInEvent(e);
    }
    // The base handler runs first; the refusal then asks for the focus back and aborts inside
    // safely, which hands the abort to the action that moved the focus.
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        app::safely([this] {
            ++exits;
            if (text().isEmpty()) {
                app::warning("Informe o campo!");
                app::takeFocusBack(this);
                app::Abort();
            }
        });
    }
};

struct TwoFields {
    QWidget top;
    RequiredField* required = new RequiredField;
    RequiredField* next = new RequiredField;
    TwoFields() {
        auto* layout = new QVBoxLayout(&top);
        layout->addWidget(required);
        layout->addWidget(next);
        next->setText("ok");
        top.show();
        // The window must be active for setFocus and focusControl to deliver focus events at all.
        QApplication::setActiveWindow(&top);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
        required->setFocus();
        // Counting starts here, so only focus the test itself moves to next is seen.
        next->focusIns = 0;
    }
};

TEST(AppFocus, ARefusedExitAbortsTheActionThatMovedTheFocus) {
    TwoFields f;
    app::ScopedModalHooks hooks;
    bool reachedTheEnd = false;
    const bool ok = app::safely([&] {
        // Leaving required while it is empty aborts, so this call never returns and the next line
        // never runs.
        app::focusControl(f.next);
        reachedTheEnd = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reachedTheEnd);
    EXPECT_TRUE(f.required->hasFocus());
    EXPECT_EQ(f.next->focusIns, 0); // the field the focus was moving to never saw it
    ASSERT_EQ(hooks.asked.size(), 1u);
    EXPECT_EQ(hooks.asked[0].title, "Atenção");
    EXPECT_EQ(hooks.asked[0].kind, app::DialogKind::Warning);

    // Once filled, the field lets the focus go: clearing it throws nothing and no widget keeps the
    // focus.
    f.required->setText("1");
    EXPECT_NO_THROW(app::clearFocus(&f.top));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(AppFocus, ErrorsInsideANestedModalLoopAreReportedNotHandedBack) {
    Reported reported;
    app::ScopedModalHooks hooks;
    // Runs inside the dialog's modal loop: the error is caught and reported there by the inner
    // safely, then the dialog is accepted.
    hooks.onModal = [](QWidget& w) {
        app::safely([] { throw std::runtime_error("dentro do diálogo"); });
        static_cast<QDialog&>(w).accept();
    };
    QDialog dialog;
    int result = -1;
    // No error comes out of the modal call even under app::propagating: the one raised in the loop
    // ends at the handler.
    EXPECT_NO_THROW(app::propagating([&] { result = app::execModal(dialog); }));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(reported.messages, QStringList({"dentro do diálogo"}));
}

class ConfirmsOnShow : public QDialog {
protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        accept();
    }
};

TEST(AppModal, HooksAnswerBoxesAndWindowsWithoutWaiting) {
    app::ScopedModalHooks hooks;
    hooks.answer = [](const app::MessageRequest&) { return QMessageBox::No; };
    EXPECT_EQ(app::messageDlg("Confirma?", app::DialogKind::Confirmation,
                              QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(hooks.asked.back().title, "Confirm");

    ConfirmsOnShow closesItself; // closing while being shown needs no loop at all
    EXPECT_EQ(app::execModal(closesItself), QDialog::Accepted);

    QDialog leftOpen; // a hook that forgets to close the window does not hang the test
    hooks.onModal = [](QWidget&) {};
    // The hook returned without closing leftOpen; execModal still returns, reports Rejected and
    // hides it.
    EXPECT_EQ(app::execModal(leftOpen), QDialog::Rejected);
    EXPECT_FALSE(leftOpen.isVisible());
}

TEST(AppOwner, ReleasingTheOwnerWindowDestroysTheWindowsItOwns) {
    QWidget* owner = app::application().ownerWindow();
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(owner->isVisible());
    EXPECT_EQ(app::application().ownerWindow(), owner);
    QPointer<QDialog> owned = new QDialog(owner);
    // Releasing deletes the owner and its child dialog with it; the QPointer turns null, and
    // ownerWindow afterwards still returns a window.
    app::application().releaseOwnerWindow();
    EXPECT_TRUE(owned.isNull());
    EXPECT_NE(app::application().ownerWindow(), nullptr);
}

} // namespace
