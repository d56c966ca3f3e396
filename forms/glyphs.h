#pragma once
// The library's own button glyphs: small line drawings, painted on demand.
#include <QIcon>
#include <QString>

namespace forms {

// The glyph of a button by its component name (B_Visualiza, B_Imprime, B_Sair,
// B_OK, B_Localiza, b_SelecionarTodos, ...); a null icon for names without one.
QIcon glyph(const QString& componentName);

} // namespace forms
