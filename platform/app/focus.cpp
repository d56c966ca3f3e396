/*
 * Carries the focus moves whose exit handlers may abort. focusControl and clearFocus run the move
 * inside propagating, so the error comes back to the caller. takeFocusBack returns the focus from
 * inside a focus-out handler while a filter hides the move from the control the focus was going
 * to.
 */
#include "focus.h"

#include "safe_call.h"

#include <QApplication>
#include <QEvent>

namespace app {

namespace {

// Swallows every focus event of the object it filters, so that object's focus handlers never see
// them.
class FocusEventEater : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        return type == QEvent::FocusIn || type == QEvent::FocusOut ||
               type == QEvent::FocusAboutToChange;
    }
};

} // namespace

void focusControl(QWidget* target) {
    propagating([&] { target->setFocus(Qt::OtherFocusReason); });
}

void clearFocus(QWidget* window) {
    propagating([&] {
        if (QWidget* focused = window->focusWidget())
            focused->clearFocus();
    });
}

bool leavesControl(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

void takeFocusBack(QWidget* widget) {
    QWidget* intended = QApplication::focusWidget();
    // The focus is already on `widget`: nothing to undo.
    if (intended == widget)
        return;
    FocusEventEater eater;
    if (intended)
        intended->installEventFilter(&eater);
    // The filter sits on the intended control only for this call, so only the focus events sent
    // during this move are swallowed.
    widget->setFocus(Qt::OtherFocusReason);
    if (intended)
        intended->removeEventFilter(&eater);
}

} // namespace app
