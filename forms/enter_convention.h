#pragma once
// What Enter does in the library's data-entry windows (checked by their key preview):
//  - in a database grid (DBGrid) it selects the next column, after the last one the
//    first; the grid receives the key as well;
//  - in a multi-line text it does nothing here: the text starts a new line;
//  - anywhere else it is swallowed and the focus moves to the next control in tab
//    order, as the Tab key would move it.
// Returns true when the key was swallowed. Other keys are left alone.
#include <functional>

class QKeyEvent;

namespace forms {

bool enterConvention(QKeyEvent& key, const std::function<void()>& focusNextControl);

} // namespace forms
