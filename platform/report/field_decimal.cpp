/*
 * Reads a numeric field's server text as an exact Decimal. Text parse refuses, such as an exponent
 * form, is read as a double and taken through fromDouble. Every refusal becomes a
 * DecimalRangeError naming the column and the raw value.
 */
#include "field_decimal.h"

#include "../db/field.h"

#include <charconv>

namespace rpt {

std::optional<Decimal> decimalOf(const db::Field& field) {
    if (field.isNull() || !field.isNumeric())
        return std::nullopt;
    const QByteArrayView text = field.serverText();
    if (auto d = Decimal::parse(text))
        return d;
    const auto refused = [&](const QString& why) {
        return DecimalRangeError(QStringLiteral("A coluna \"%1\" trouxe o valor %2: %3.")
                                     .arg(field.name(), QString::fromUtf8(text), why));
    };
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The double must take up the whole text; a magnitude out of double range gets the limit
    // message.
    if (error != std::errc() || end != text.data() + text.size())
        throw refused(error == std::errc::result_out_of_range
                          ? QStringLiteral("o valor excede os limites de um número do relatório")
                          : QStringLiteral("o valor não é um número"));
    try {
        return Decimal::fromDouble(value);
    } catch (const DecimalRangeError& e) {
        throw refused(e.message());
    }
}

} // namespace rpt
