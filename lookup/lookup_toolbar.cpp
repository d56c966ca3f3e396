/*
 * Fills a tool band with the lookup buttons. The member initializers run in declaration order,
 * band first, and each add call appends, so this order is also the left-to-right order on screen.
 */
#include "lookup_toolbar.h"

namespace lookup {

LookupToolbar::LookupToolbar(QWidget* dialog)
    : band(dialog),
      B_OK(band.addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("OK"))),
      B_Cancela(band.addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                               QStringLiteral("Cancela"))),
      ToolButton1(band.addDivider(QStringLiteral("ToolButton1"))),
      B_Localiza(band.addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                QStringLiteral("Localiza um registro"))),
      B_Tabela(band.addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"),
                              QStringLiteral("Tabela"))) {
    B_Tabela->setVisible(false);
}

} // namespace lookup
