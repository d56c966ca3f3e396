/*
 * Restricts the title bar to the title, system menu and close button; with sizeable_ still false,
 * setClientSize fixes the size.
 */
#include "global_form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : forms::Form(owner, QStringLiteral("F_Global_Form5"), QStringLiteral("<Inserir um Título>")),
      Panel_Separator_1(toolBand().addSpacer(QStringLiteral("Panel_Separator_1"), 1)) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setClientSize(398, 210);
}
