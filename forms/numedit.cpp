/*
 * Turns each key press into the character an edit control would receive, lets the numedit rules
 * accept, change or refuse it, and then applies it through QLineEdit's own editing. The value is
 * always parsed from the text. While focused, the field shows the fixed format; unfocused,
 * paintEvent draws the number itself. inside_ tracks entry and exit so that window switches
 * neither re-enter nor leave the field, and leaving it out of range pulls the focus back.
 */
#include "numedit.h"

#include "focus.h"
#include "numedit_rules.h"
#include "regional_settings.h"
#include "safe_call.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {

QChar decimalSeparator() {
    return i18n::locale().decimalPoint().at(0);
}

// The character a key produces, as the edit control's character message would carry
// it; a null QChar for keys that only move or edit (arrows, Delete, Home, ...).
QChar typedCharacter(const QKeyEvent& e) {
    // Shift is not in the mask, so shifted characters are still read from text().
    const auto mods = e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (e.key() == Qt::Key_Backspace)
        return numedit::kBackspace;
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter)
        return QChar(13);
    // Ctrl plus a letter maps to its control code: Ctrl+C gives 3 (kCopy), Ctrl+V gives 22
    // (kPaste) and Ctrl+X gives 24 (kCut).
    if (mods == Qt::ControlModifier && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return QChar(e.key() - Qt::Key_A + 1);
    if (mods != Qt::NoModifier || e.text().size() != 1)
        return {};
    const QChar c = e.text().at(0);
    return c.isPrint() ? c : QChar();
}

constexpr int kInnerMargin = 2; // the line edit's own horizontal margin

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double TNumEdit::value() const {
    return numedit::parse(text(), decimalSeparator());
}

void TNumEdit::setValue(double value) {
    setText(numedit::fixedText(value, decimals_, i18n::locale()));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // The value is read before decimals_ changes and then written back in the new format: 3.14
    // read with 2 decimals is written as 3.1400 after setDecimals(4).
    const double current = value();
    decimals_ = qBound(0, decimals, 255);
    setValue(current);
}

void TNumEdit::setShowSeparator(bool on) {
    showSeparator_ = on;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    QLineEdit::setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

bool TNumEdit::isInRange() const {
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    const double v = value();
    return minValue_ <= v && v <= maxValue_;
}

QString TNumEdit::paintedText() const {
    const QLocale& locale = i18n::locale();
    return showSeparator_ ? numedit::numberText(value(), decimals_, locale)
                          : numedit::fixedText(value(), decimals_, locale);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    app::safely([&] { handleKey(event); });
}

void TNumEdit::handleKey(QKeyEvent* event) {
    QChar key = typedCharacter(*event);
    // Keys that produce no character, and every key when the field is read-only, get QLineEdit's
    // default handling.
    if (key.isNull() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (keyPressHandler_) {
        keyPressHandler_(key);
        // The handler cancels the key by setting it to a null QChar; it may also replace the key
        // before the filter sees it.
        if (key.isNull())
            return;
    }
    const int selLength = selectionLength();
    const numedit::EditState state{text(), selLength > 0 ? selectionStart() : cursorPosition(),
                                   selLength};
    const auto out = numedit::filterKey(state, key, decimals_, decimalSeparator());
    if (out.action == numedit::KeyAction::Refuse) {
        QApplication::beep();
        return;
    }
    // setText runs only when the rules changed the text, because it resets the caret and the undo
    // history.
    if (out.state.text != text())
        setText(out.state.text);
    setSelection(out.state.selStart, out.state.selLength);
    if (out.action == numedit::KeyAction::Perform)
        performKey(out.key);
}

void TNumEdit::performKey(QChar key) {
    if (key == numedit::kBackspace) {
        backspace();
    } else if (key == numedit::kCopy) {
        copy();
    } else if (key == numedit::kPaste) {
        paste();
    } else if (key == numedit::kCut) {
        cut();
    } else {
        QString candidate = text();
        // The insertion is simulated and measured first: typing '5' over "12" selected in "1234"
        // tests "534".
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        candidate.replace(start, selectionLength(), key);
        if (fits(candidate)) // the field does not scroll: typing stops at its width
            insert(QString(key));
    }
}

QRect TNumEdit::textArea() const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &opt, this)
        .marginsRemoved(textMargins());
}

// Frame and padding (the width minus the text area), plus the text's advance and the same 2 *
// kInnerMargin + 1 slack that fits() keeps, so this width makes fits() true for that text.
int TNumEdit::widthToFit(const QString& text) const {
    return width() - textArea().width() + fontMetrics().horizontalAdvance(text) + 2 * kInnerMargin +
           1;
}

bool TNumEdit::fits(const QString& candidate) const {
    return fontMetrics().horizontalAdvance(candidate) <= textArea().width() - 2 * kInnerMargin - 1;
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (inside_)
        return; // the window came back to the front; the control was never left
    inside_ = true;
    app::safely([&] {
        // Normalises the text to the fixed format before entered() fires: with '.' as the
        // separator and 2 decimals, "12." becomes "12.00".
        setText(numedit::fixedText(value(), decimals_, i18n::locale()));
        emit entered();
    });
    selectAll();
    // A click that brought the focus would place the caret on release; the flag keeps the whole
    // text selected through that click.
    selectOnMouseUp_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    app::safely([&] { leave(event); });
}

void TNumEdit::leave(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectOnMouseUp_ = false;
    if (!app::leavesControl(*event))
        return;
    inside_ = false;
    if (isInRange()) {
        update();
        emit exited();
        return;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
        emit outOfRange();
    else
        QApplication::beep();
    selectAll();
    app::takeFocusBack(this);
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnMouseUp_)
        selectAll();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnMouseUp_)
        selectAll();
    selectOnMouseUp_ = false;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    // When focused, the line edit paints its own text; when unfocused, the style draws the frame
    // and the text is painted here from paintedText().
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);

    const QRect area = textArea();
    const QString shown = paintedText();
    const int width = fontMetrics().horizontalAdvance(shown);
    int x = area.left() + kInnerMargin;
    switch (alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        // Right alignment mirrors the left margin plus the 1-pixel slack that fits() keeps: in a
        // 100-pixel area starting at 0, a 40-pixel text starts at x = 57.
        x = area.left() + area.width() - width - kInnerMargin - 1;
        break;
    case Qt::AlignHCenter:
        x = area.left() + (area.width() - width) / 2;
        break;
    default:
        break;
    }
    p.setClipRect(area);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(QRect(x, area.top(), width + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
               shown);
}
