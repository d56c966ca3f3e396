// TNumEdit typed into through real key events: the key rules as a table of
// "text before, keys, text after" (| marks the caret, [..] the selection), then
// focus, range and painting.
#include "numedit.h"
#include "qstring_print.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Window {
    QWidget top;
    TNumEdit* edit = new TNumEdit;
    QLineEdit* other = new QLineEdit;
    Window() {
        auto* layout = new QVBoxLayout(&top);
        layout->addWidget(other);
        layout->addWidget(edit);
        edit->setMinimumWidth(200);
        top.show();
        QApplication::setActiveWindow(&top);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
        edit->setFocus();
    }
};

void setState(QLineEdit& e, const QString& marked) {
    QString text = marked;
    const int open = text.indexOf('[');
    if (open >= 0) {
        text.remove(open, 1);
        const int close = text.indexOf(']');
        text.remove(close, 1);
        e.setText(text);
        e.setSelection(open, close - open);
        return;
    }
    const int caret = text.indexOf('|');
    text.remove(caret, 1);
    e.setText(text);
    e.setCursorPosition(caret);
}

QString state(const QLineEdit& e) {
    QString text = e.text();
    if (e.hasSelectedText())
        return text.insert(e.selectionEnd(), ']').insert(e.selectionStart(), '[');
    return text.insert(e.cursorPosition(), '|');
}

// Control characters in `keys` stand for Backspace, Enter and Ctrl+letter.
void type(QWidget* w, const QString& keys) {
    for (QChar c : keys) {
        if (c == '\b')
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == '\r')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c.unicode() < 27)
            QTest::keyClick(w, Qt::Key(Qt::Key_A + c.unicode() - 1), Qt::ControlModifier);
        else
            QTest::keyClicks(w, QString(c));
    }
}

struct KeyCase {
    int decimals;
    const char* before;
    const char* keys;
    const char* after;
};

const KeyCase kKeyCases[] = {
    {2, "|", "1.5", "1,5|"},       // a point becomes the comma
    {2, "1,5|", "7", "1,57|"},     //
    {2, "1,57|", "9", "1,57|"},    // full decimal part at the end takes nothing more
    {2, "1,|57", "3", "1,3|5"},    // inside it, typing overwrites towards the end
    {2, "1,57|", "\b", "1,5|"},    // backspace still deletes
    {2, "|1,50", ",", "1,|50"},    // a second separator only moves the caret
    {2, "1|2345", ",", "1,|23"},   // a new one keeps `decimals` characters after it
    {2, "1,5|7", "\x03", "1,5|7"}, // copying never rewrites the decimals
    {0, "12|", ",.", "12|"},       // no decimals, no separator
    {0, "25|", "-", "-25|"},       // the sign toggles in place
    {0, "-25|", "-", "25|"},       //
    {0, "2|5", "-", "-2|5"},       // and the caret keeps its place among the digits
    {0, "0|", "-", "0|"},          // zero has no sign
    {0, "[25]", "-", "-|"},        // a whole selection is simply replaced
    {0, "|-25", "1", "|-25"},      // nothing in front of the sign
    {0, "1|", "a 2", "12|"},       // letters and blanks are refused
    {0, "12|", "\r", "12|"},       // Enter is refused when no window takes it
    {0, "12|", "\x1a", "12|"},     // Ctrl+Z is refused
};

TEST(NumEditKeys, TableOfTypedKeys) {
    Window w;
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.before) + " + keys -> " + c.after);
        w.edit->setDecimals(c.decimals);
        setState(*w.edit, c.before);
        type(w.edit, c.keys);
        EXPECT_EQ(state(*w.edit), c.after);
    }
}

TEST(NumEditKeys, PastedTextReadsItsDigitsOnly) {
    Window w;
    w.edit->setDecimals(0);
    QApplication::clipboard()->setText("12a3");
    setState(*w.edit, "[0]");
    type(w.edit, "\x16");
    EXPECT_EQ(w.edit->text(), "12a3");
    EXPECT_EQ(w.edit->value(), 123);
}

TEST(NumEditValue, ParseAndFormat) {
    TNumEdit e;
    e.setDecimals(0);
    e.setText("");
    EXPECT_EQ(e.value(), 0);
    EXPECT_EQ(e.paintedText(), "0");
    e.setValue(1234567);
    EXPECT_EQ(e.text(), "1234567");
    EXPECT_EQ(e.paintedText(), "1.234.567");
    e.setShowSeparator(false);
    EXPECT_EQ(e.paintedText(), "1234567");
    e.setText("-1.234,5");
    e.setDecimals(2);
    EXPECT_EQ(e.text(), "-1234,50");
    EXPECT_DOUBLE_EQ(e.value(), -1234.5);
    e.setText("-0");
    EXPECT_EQ(e.paintedText(), "0,00");
}

TEST(NumEditFocus, EnteringRewritesTheTextAndSelectsIt) {
    Window w;
    w.other->setFocus();
    w.edit->setText("12");
    QSignalSpy entered(w.edit, &TNumEdit::entered);
    QTest::keyClick(w.other, Qt::Key_Tab);
    ASSERT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(state(*w.edit), "[12,00]");
    EXPECT_EQ(entered.count(), 1);
}

TEST(NumEditFocus, AClickThatFocusesSelectsAllTheNextOnePlacesTheCaret) {
    Window w;
    w.other->setFocus();
    w.edit->setDecimals(0);
    w.edit->setText("12345");
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(5, w.edit->height() / 2));
    ASSERT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(state(*w.edit), "[12345]");
    QTest::mouseClick(w.edit, Qt::LeftButton, {},
                      QPoint(w.edit->width() - 3, w.edit->height() / 2));
    EXPECT_FALSE(w.edit->hasSelectedText());
}

TEST(NumEditFocus, LeavingOutsideTheRangeKeepsTheFocus) {
    Window w;
    w.edit->setDecimals(0);
    w.edit->setMinValue(1);
    w.edit->setMaxValue(10);
    QSignalSpy exited(w.edit, &TNumEdit::exited);
    QSignalSpy outOfRange(w.edit, &TNumEdit::outOfRange);

    w.edit->setText("11");
    QWidget elsewhere; // another window coming to the front is no exit
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(outOfRange.count() + exited.count(), 0);
    QApplication::setActiveWindow(&w.top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.top));

    w.other->setFocus();
    EXPECT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(state(*w.edit), "[11]");
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_EQ(exited.count(), 0);

    w.edit->setText("10");
    w.other->setFocus();
    EXPECT_TRUE(w.other->hasFocus());
    EXPECT_EQ(exited.count(), 1);
}

// Columns of the rendered field that hold text ink (dark pixels inside the frame).
std::pair<int, int> inkSpan(QWidget& w) {
    const QImage img = w.grab().toImage();
    int first = -1, last = -1;
    for (int x = 3; x < img.width() - 3; ++x)
        for (int y = 3; y < img.height() - 3; ++y)
            if (qGray(img.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(NumEditPaint, UnfocusedTextFollowsTheAlignment) {
    Window w;
    w.other->setFocus();
    w.edit->setDecimals(0);
    w.edit->setValue(1234567);
    const int width = w.edit->width();

    w.edit->setAlignment(Qt::AlignRight);
    auto [rl, rr] = inkSpan(*w.edit);
    w.edit->setAlignment(Qt::AlignLeft);
    auto [ll, lr] = inkSpan(*w.edit);
    w.edit->setAlignment(Qt::AlignHCenter);
    auto [cl, cr] = inkSpan(*w.edit);

    ASSERT_GT(rl, 0);
    EXPECT_GT(rl, width / 2);
    EXPECT_LT(lr, width / 2);
    EXPECT_NEAR(cl - 0, width - cr, 4); // as much room on either side
}

} // namespace
