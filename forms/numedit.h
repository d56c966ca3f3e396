#pragma once
// TNumEdit: the single-line number field of every code field and of the preview's
// page field. It accepts digits, one decimal separator and a sign, keeps `decimals`
// decimals while the user types, shows thousands separators when it is not focused
// and can refuse to be left outside a range. Its value is always read from its text.
//
// Events: entered() when it takes the focus, exited() when it is left inside its
// range, outOfRange() when it is left outside it (a beep when nobody listens).
// Connect handlers through app::guarded(): an exit handler's abort then ends the
// action that moved the focus (app::focusControl, the report window's run guard).
// Switching windows or opening a popup menu neither leaves nor enters the control.
// The key-press handler runs before the control's own filtering and may change the
// character or cancel it (set it to a null QChar).
#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<void(QChar& key)>;

    explicit TNumEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value); // writes the fixed format; selects all when focused

    int decimals() const { return decimals_; }
    void setDecimals(int decimals); // rewrites the text with the current value

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);

    // Right by default; hides QLineEdit::setAlignment to keep the selection rule.
    void setAlignment(Qt::Alignment alignment);

    // Both 0: no range.
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    void setMinValue(double v) { minValue_ = v; }
    void setMaxValue(double v) { maxValue_ = v; }
    bool isInRange() const;

    void setKeyPressHandler(KeyPressHandler handler) { keyPressHandler_ = std::move(handler); }

    // The text the control paints while it does not have the focus.
    QString paintedText() const;

    // The control's width at which `text` fits, typed or painted (the edit does
    // not scroll, so typing stops at its width).
    int widthToFit(const QString& text) const;

signals:
    void entered();
    void exited();
    void outOfRange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void handleKey(QKeyEvent* event);
    void leave(QFocusEvent* event);
    void performKey(QChar key);
    bool fits(const QString& candidate) const;
    QRect textArea() const;

    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool selectOnMouseUp_ = false;
    bool inside_ = false; // entered and not yet left (window switches do not count)
    KeyPressHandler keyPressHandler_;
};
