#pragma once
// The toolbar every lookup dialog carries: B_OK "&OK", B_Cancela "&Cancela", a
// divider, B_Localiza "&Localizar" (hint "Localiza um registro") and the hidden
// B_Tabela "&Tabela", which does nothing.
#include "tool_band.h"

#include <QToolButton>

namespace lookup {

struct LookupToolbar {
    explicit LookupToolbar(QWidget* dialog);

    forms::ToolBand band;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QFrame* ToolButton1;
    QToolButton* B_Localiza;
    QToolButton* B_Tabela;
};

} // namespace lookup
