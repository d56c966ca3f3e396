#pragma once
// Windows-1252 ("WinAnsi"), the one-byte encoding of the standard PDF fonts.
#include <QStringView>
#include <string>

namespace rpt {

// Appends the text's WinAnsi bytes to `out`; false, with `out` left partly
// written, when a character has no place in the encoding. Control characters
// print as spaces, as a single printed line shows them. Two usual traces of
// other systems' text stay in the encoding: a letter and its accent stored as
// two characters (e + U+0301) print as the accented letter, and a C1 control
// code (cp1252 text read as Latin-1) prints as the cp1252 character of its
// byte.
bool appendWinAnsi(QStringView text, std::string& out);

} // namespace rpt
