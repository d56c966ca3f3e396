#pragma once
// Modal windows, and the test hook that answers them without timers.
//
// showModal()/execModal() show a window application-modal and run a nested event
// loop until it is hidden or destroyed. A window that closes itself while it is
// being shown (a show handler that confirms at once) returns without a loop.
#include "message_box.h"

#include <QDialog>
#include <functional>
#include <vector>

namespace app {

void showModal(QWidget& window);
int execModal(QDialog& dialog); // the dialog's result (QDialog::Accepted, Rejected, ...)

// Counts one modal loop of the library (Application::modalDepth) for as long
// as it lives: showModal, execModal and the message boxes hold one, and so
// does any other code that runs a dialog's loop of its own.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// While alive: every message box is recorded in `asked` and answered by `answer`
// (default: OK, or Yes when there is no OK) without being shown; every modal window,
// once shown, is handed to `onModal` as the first event of its modal loop, where the
// test types, clicks and closes it. A window the hook leaves open is closed (rejected)
// with a warning on stderr, and so is every window when there is no `onModal`, so a
// test never waits for a user. Hooks nest: the newest one answers.
class ScopedModalHooks {
public:
    ScopedModalHooks();
    ~ScopedModalHooks();
    ScopedModalHooks(const ScopedModalHooks&) = delete;
    ScopedModalHooks& operator=(const ScopedModalHooks&) = delete;

    std::function<QMessageBox::StandardButton(const MessageRequest&)> answer;
    std::function<void(QWidget& window)> onModal;
    std::vector<MessageRequest> asked;

private:
    ScopedModalHooks* previous_;
};

} // namespace app
