#pragma once
// Windows-1252 ("WinAnsi"), the one-byte encoding of the standard PDF fonts.
#include <QStringView>
#include <string>

namespace rpt {

// Appends the text's WinAnsi bytes to `out`; false, with `out` left partly
// written, as soon as a character has no place in the encoding. Control
// characters print as spaces, as a single printed line shows them.
bool appendWinAnsi(QStringView text, std::string& out);

} // namespace rpt
