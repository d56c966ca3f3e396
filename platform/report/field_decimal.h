#pragma once
// Numbers of a fetched row as exact decimals, the form every printed figure
// and sum takes.
#include "decimal.h"

#include <optional>

namespace db {
class Field;
}

namespace rpt {

// The field's number exactly as the server wrote it; a float's exponent form
// through its double. Nothing for null or a column that holds no number. A
// value no decimal holds (NaN, infinity, past 38 digits) throws
// DecimalRangeError naming the column: it never becomes 0.
std::optional<Decimal> decimalOf(const db::Field& field);

} // namespace rpt
