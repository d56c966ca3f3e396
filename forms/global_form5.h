#pragma once
// TF_Global_Form5: the plain base window of the library: the toolbar band with the
// spacer Panel_Separator_1 at the left of ToolBar1; 398 x 210, single border, caption
// "<Inserir um Título>" until the real window names itself.
#include "form.h"

class TF_Global_Form5 : public forms::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    QWidget* Panel_Separator_1;
};
