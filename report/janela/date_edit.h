#pragma once
// DateEdit: a day typed through the mask "99/99/9999" (the empty mask reads
// "  /  /    ") or picked in a drop-down calendar with "Hoje" and "Limpar".
//
// Leaving it with a text that is neither the empty mask nor a day shows the
// editor's own error (an error dialog, "Data.Invalida" of the control texts),
// puts the focus back and aborts silently, like any exit handler that refuses.
#include <QDate>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace report {

class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(const QString& name, QWidget* parent = nullptr);

    static QString emptyMask() { return QStringLiteral("  /  /    "); }

    // What the editor shows, blanks of the mask included.
    QString text() const;
    void setText(const QString& text);
    bool isEmpty() const { return text() == emptyMask(); }
    // The day shown; a null date when the text is empty or not a day.
    QDate date() const;
    void setDate(const QDate& date); // a null date empties it
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* dropDownButton() const { return drop_; }

    // The day "Hoje" picks; the workstation's unless the owner says otherwise.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // True when the text is empty or a day; otherwise shows the editor's own error.
    bool ValidateEdit();
    // The editor's own error for a text.
    static QString errorText(const QString& text);

private:
    void exitEdit();
    void dropDown();

    QLineEdit* edit_;
    QToolButton* drop_;
};

} // namespace report
