/*
 * Runs windows and dialogs modally in a nested event loop. runModal counts a ModalScope, makes the
 * window application-modal, shows it and waits in a ModalLoop. The loop ends when the window is
 * hidden or destroyed. When test hooks are installed, a queued call runs the hook inside the loop
 * and closes the window if the hook leaves it open. The window's earlier modality is restored if
 * it still exists.
 */
#include "modal.h"

#include "application.h"
#include "safe_call.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <iostream>

namespace app {

namespace {

// A nested event loop that ends when its window is hidden or destroyed.
class ModalLoop : public QObject {
public:
    explicit ModalLoop(QWidget& window) : window_(&window) {
        window.installEventFilter(this);
        // Destruction also ends the loop, because a deleted window sends no further Hide event.
        connect(&window, &QObject::destroyed, &loop_, &QEventLoop::quit);
    }
    void exec() { loop_.exec(QEventLoop::DialogExec); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a Hide after which the window is no longer visible ends the loop. Returning false
        // lets the window handle the event as usual.
        if (watched == window_ && event->type() == QEvent::Hide && !window_->isVisible())
            loop_.quit();
        return false;
    }

private:
    QPointer<QWidget> window_;
    QEventLoop loop_;
};

void closeWindow(QWidget& window) {
    // A dialog is rejected, so its result stays 0; any other window is closed.
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

void runHook(ScopedModalHooks* hooks, const QPointer<QWidget>& window) {
    if (!window || !window->isVisible())
        return;
    if (hooks->onModal)
        safely([&] { hooks->onModal(*window); });
    // Still open after the hook, or with no onModal at all: the window is closed so the loop
    // cannot wait forever.
    if (window && window->isVisible()) {
        if (hooks->onModal)
            std::cerr << "Demonstrativo: the test hook left " << window->objectName().toStdString()
                      << " open; closing it" << std::endl;
        closeWindow(*window);
    }
}

void runModal(QWidget& window) {
    const ModalScope modal;
    QPointer<QWidget> guard(&window);
    const Qt::WindowModality previous = window.windowModality();
    // Hidden first, because a new modality takes effect only when the window is shown again.
    if (window.isVisible())
        window.hide();
    window.setWindowModality(Qt::ApplicationModal);
    ModalLoop loop(window);
    window.show();
    if (guard && window.isVisible()) {
        if (ScopedModalHooks* hooks = Application::instance().modalHooks())
            QMetaObject::invokeMethod(
                &loop, [hooks, guard] { runHook(hooks, guard); }, Qt::QueuedConnection);
        loop.exec();
    }
    // The window may have been deleted inside the loop; then there is nothing to restore.
    if (guard)
        window.setWindowModality(previous);
}

} // namespace

void showModal(QWidget& window) {
    runModal(window);
}

int execModal(QDialog& dialog) {
    // Reset, so a dialog closed without accept or reject still returns 0.
    dialog.setResult(0);
    runModal(dialog);
    return dialog.result();
}

ModalScope::ModalScope() {
    ++Application::instance().modalDepth_;
}

ModalScope::~ModalScope() {
    --Application::instance().modalDepth_;
}

ScopedModalHooks::ScopedModalHooks()
    : previous_(std::exchange(Application::instance().hooks_, this)) {}

ScopedModalHooks::~ScopedModalHooks() {
    Application::instance().hooks_ = previous_;
}

} // namespace app
