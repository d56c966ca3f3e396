/*
 * Combines a masked line edit and a drop button into one widget whose focus proxy is the line
 * edit. Leaving the line edit runs exitEdit through ExitWatcher. On a bad text, exitEdit reselects
 * it, takes the focus back and aborts. The drop button opens a popup calendar whose choices all
 * reach the editor through setDate.
 */
#include "date_edit.h"

#include "abort.h"
#include "control_texts.h"
#include "exit_watcher.h"
#include "focus.h"
#include "message_box.h"
#include "safe_call.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Parsing and display share this format, so date() reads back exactly what setDate writes.
const QString kFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

DateEdit::DateEdit(const QString& name, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), drop_(new QToolButton(this)) {
    setObjectName(name);
    edit_->setObjectName(name + QStringLiteral("_edit"));
    // The "; " suffix makes a blank the mask's fill character, which is why an untouched editor
    // reads as emptyMask() and not as an empty string.
    edit_->setInputMask(QStringLiteral("99/99/9999; "));
    drop_->setObjectName(name + QStringLiteral("_drop"));
    drop_->setArrowType(Qt::DownArrow);
    // The button never takes focus, so clicking it does not count as leaving the line edit and
    // does not trigger validation.
    drop_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit_, 1);
    row->addWidget(drop_);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    new ExitWatcher(edit_, [this] { exitEdit(); });
    connect(drop_, &QToolButton::clicked, this, app::guarded([this] { dropDown(); }));
}

QString DateEdit::text() const {
    // displayText keeps the mask's blanks, which isEmpty compares against emptyMask().
    return edit_->displayText();
}

void DateEdit::setText(const QString& text) {
    edit_->setText(text);
}

QDate DateEdit::date() const {
    // A partly typed text such as "12/  /    " fails to parse and gives a null date.
    return QDate::fromString(text(), kFormat);
}

void DateEdit::setDate(const QDate& date) {
    edit_->setText(date.isValid() ? date.toString(kFormat) : QString());
}

QString DateEdit::errorText(const QString& text) {
    return i18n::controlText(QStringLiteral("Data.Invalida"),
                             QStringLiteral("\"%1\" não é uma data válida."))
        .arg(text);
}

bool DateEdit::ValidateEdit() {
    // The empty mask passes, so the field can be left blank. Only a non-empty text that is not a
    // day fails.
    if (isEmpty() || date().isValid())
        return true;
    app::messageDlg(errorText(text()), app::DialogKind::Error);
    return false;
}

void DateEdit::exitEdit() {
    if (ValidateEdit())
        return;
    edit_->selectAll();
    app::takeFocusBack(edit_);
    app::Abort();
}

void DateEdit::dropDown() {
    app::focusControl(edit_);
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto* calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendario"));
    calendar->setGridVisible(true);
    // The calendar opens on the typed day, or on today()'s day when the text is empty or not a
    // day.
    calendar->setSelectedDate(date().isValid() ? date() : today());
    auto* hoje = new QPushButton(
        i18n::controlText(QStringLiteral("Data.Hoje"), QStringLiteral("Hoje")), popup);
    auto* limpar = new QPushButton(
        i18n::controlText(QStringLiteral("Data.Limpar"), QStringLiteral("Limpar")), popup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hoje);
    buttons->addWidget(limpar);
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(calendar);
    column->addLayout(buttons);
    // Every way of choosing ends here: set the text, close the popup (WA_DeleteOnClose then frees
    // it) and return the focus to the line edit.
    const auto choose = [this, popup](const QDate& day) {
        setDate(day);
        popup->close();
        edit_->setFocus();
    };
    // The popup is the connections' context, so they end when it is deleted.
    connect(calendar, &QCalendarWidget::clicked, popup, choose);
    connect(calendar, &QCalendarWidget::activated, popup, choose);
    connect(hoje, &QPushButton::clicked, popup, [this, choose] { choose(today()); });
    // Limpar passes a null date, which setDate turns into an empty text.
    connect(limpar, &QPushButton::clicked, popup, [choose] { choose(QDate()); });
    popup->adjustSize();
    // The popup is placed just below the widget, in screen coordinates.
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}

} // namespace report
