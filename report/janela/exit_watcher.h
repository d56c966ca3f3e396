#pragma once
// Runs a control's exit handler when the focus leaves it for another control
// (not when the window merely loses activation), through the application
// object, so an abort of the handler reaches whoever moved the focus.
#include "focus.h"
#include "safe_call.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>
#include <functional>

namespace report {

class ExitWatcher : public QObject {
public:
    ExitWatcher(QWidget* control, std::function<void()> onExit)
        : QObject(control), onExit_(std::move(onExit)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window being destroyed takes the focus from its control too, when the
        // window (or the control's owner) is already half gone: only a shown window
        // runs exit handlers.
        if (event->type() == QEvent::FocusOut &&
            app::leavesControl(*static_cast<QFocusEvent*>(event)) &&
            static_cast<QWidget*>(watched)->window()->isVisible())
            app::safely(onExit_);
        return false;
    }

private:
    std::function<void()> onExit_;
};

} // namespace report
