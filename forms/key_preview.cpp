#include "key_preview.h"

#include "safe_call.h"

#include <QApplication>
#include <QKeyEvent>

namespace forms {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // Once per key: when Qt offers it to the focused control (or to the window
    // itself when no control has the focus), not again as it travels to the parents.
    QWidget* focused = QApplication::focusWidget();
    if (target->window() != window_ || target != (focused ? focused : window_))
        return false;
    bool swallow = false;
    app::safely([&] { swallow = handler_(*static_cast<QKeyEvent*>(event)); });
    return swallow;
}

} // namespace forms
