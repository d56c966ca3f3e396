#pragma once
// TF_Single_Form5: the data-entry window. Adds to TF_Global_Form5 the exit button
// B_Sair ("&Sair", hint "Fechar a tela"), the window's context menu PopupMenu3 with
// Sair1 ("&Sair", Esc), and the Enter convention (enter_convention.h). Sizeable,
// with system menu and minimize box.
//
// Descendants override the handlers and call the inherited ones:
//   B_SairClick   closes the window (through its normal close handling, so a
//                 closeEvent can still refuse)
//   Sair1Click    Esc or the menu item: clicks B_Sair, so a descendant that changes
//                 the button changes Esc too
#include "global_form5.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

protected:
    virtual void B_SairClick(QObject* sender);
    virtual void Sair1Click(QObject* sender);
    bool FormKeyPress(QKeyEvent* key) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
