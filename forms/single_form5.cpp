/*
 * Builds the data-entry window on TF_Global_Form5: one exit button in the tool band, a context
 * menu whose only item Sair1 carries Esc, and the Enter convention for key presses. The button and
 * the menu item both end in B_SairClick, because Sair1Click clicks B_Sair rather than closing the
 * window itself.
 */
#include "single_form5.h"

#include "enter_convention.h"
#include "safe_call.h"

#include <QContextMenuEvent>

TF_Single_Form5::TF_Single_Form5(QWidget* owner)
    : TF_Global_Form5(owner),
      B_Sair(toolBand().addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                  QStringLiteral("Fechar a tela"))),
      PopupMenu3(new QMenu(this)), Sair1(new QAction(QStringLiteral("&Sair"), this)) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeable(true);
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);

    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    // Adding the action to the window itself, not only to the menu, is what lets its
    // window-context Esc shortcut fire while the menu is closed.
    addAction(Sair1); // Esc works anywhere in the window

    connect(B_Sair, &QToolButton::clicked, this, app::guarded([this] { B_SairClick(B_Sair); }));
    connect(Sair1, &QAction::triggered, this, app::guarded([this] { Sair1Click(Sair1); }));
    setKeyPreview(true);
}

void TF_Single_Form5::B_SairClick(QObject*) {
    close();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent* key) {
    // Whatever enterConvention returns is passed on unchanged; the lambda it is given only moves
    // the focus to the next control.
    return forms::enterConvention(*key, [this] { focusNextControl(); });
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu3->exec(event->globalPos());
}
