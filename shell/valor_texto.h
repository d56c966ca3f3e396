#pragma once
// How a value travels as text to the database (ConsultaValor's key, the IN-list
// values), and which IN-list column a value's type goes to.
#include <QString>
#include <QVariant>
#include <optional>

// A whole number gives its digits; a fraction up to 15 significant digits with a
// decimal point; a date "yyyy-MM-dd", plus " HH:mm:ss" when not midnight. These are
// the forms the database reads the same whatever the session's date order, so a
// day and a month are never swapped. Text goes as it is.
QString TextoDoValor(const QVariant& valor);

enum class ColunaClausulaIn { Numero, Data, Caracter };

// The column of ORBEX.CLAUSULA_IN a value is written to, or nothing for a type
// that list does not take (empty, null, Boolean, signed char, unsigned 16 and 32
// bits, 64-bit integers, lists and anything else).
std::optional<ColunaClausulaIn> ColunaDoValor(const QVariant& valor);
