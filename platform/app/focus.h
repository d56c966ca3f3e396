#pragma once
// Focus moves whose exit handlers may refuse them.
//
// A control's exit handler (its focus-out) may reject what was typed: it shows a
// message, takes the focus back and aborts silently. These helpers give that abort
// to the code that moved the focus, so a click that first moves the focus ends there.
#include <QFocusEvent>
#include <QWidget>

namespace app {

// Gives the focus to `target`; an error or abort of the exit handler of the control
// that had the focus is thrown here.
void focusControl(QWidget* target);

// Takes the focus away from every control of `window` (no control keeps it); the exit
// handler of the one that had it runs now, and its error or abort is thrown here.
void clearFocus(QWidget* window);

// Whether a focus-out leaves the control for another one (or for none), which is
// when its exit handler runs; a window losing activation (another window, a message
// box, the window closing) or a popup menu opening is no exit.
bool leavesControl(const QFocusEvent& event);

// From inside a focus-out handler: puts the focus back on `widget`. The control the
// focus was moving to sees no focus change at all (neither its enter nor its exit
// handler runs).
void takeFocusBack(QWidget* widget);

} // namespace app
