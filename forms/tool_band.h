#pragma once
// The white toolbar band across the top of the library's windows:
//   Panel_ToolBar   37 px (more when a button needs it), white, holding
//     Panel_TopToolBar  a 5 px white strip
//     ToolBar1          the buttons, left to right in the order they are added
//     Bevel_Panel       a 3 px bottom line
// Buttons are flat speed buttons: navy bold 8-point caption under the glyph, hint
// shown, and they never take the focus from the window's fields.
#include <QFrame>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace forms {

struct ToolBand {
    explicit ToolBand(QWidget* window); // the caller places Panel_ToolBar at the top

    QToolButton* addButton(const QString& name, const QString& caption, const QString& hint,
                           QSize size = {65, 26});
    QFrame* addDivider(const QString& name);
    QWidget* addSpacer(const QString& name, int width);

    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Bevel_Panel;

private:
    void append(QWidget* w);
    void fitHeight(int buttonHeight);
};

} // namespace forms
