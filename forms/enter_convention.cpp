/*
 * Checks the modifiers first, then the focused widget's type; only the last branch calls the
 * supplied focus mover and reports the key as swallowed.
 */
#include "enter_convention.h"

#include "dbgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace forms {

bool enterConvention(QKeyEvent& key, const std::function<void()>& focusNextControl) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Shift is not in the mask, so Shift+Enter follows the same convention as Enter.
    if (!enter || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QWidget* focused = QApplication::focusWidget();
    if (auto* grid = qobject_cast<DBGrid*>(focused)) {
        grid->selectNextColumn();
        return false;
    }
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return false;
    focusNextControl();
    return true;
}

} // namespace forms
