#pragma once
// Decimal: an exact decimal number for the values a report prints and sums. The
// database hands numbers over as exact decimal text; a binary double would turn
// 0.0005 into a neighbour and a long sum of such halves would then round the
// other way at the third decimal. Held as a 128-bit integer and the count of its
// digits that are decimals (about 38 significant digits in all).
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <stdexcept>
#include <string>

namespace rpt {

// A value a decimal cannot hold (past about 38 significant digits, a double's
// NaN or infinity). The message is the user's; the caller that knows the
// column or variable names it.
class DecimalRangeError : public std::overflow_error {
public:
    explicit DecimalRangeError(const QString& message)
        : std::overflow_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

class Decimal {
public:
    // Decimals a quotient keeps (more when the dividend has more).
    static constexpr int kQuotientScale = 20;
    // Decimals a product or a parsed text keeps at most, rounding the rest away.
    static constexpr int kMaxScale = 30;

    constexpr Decimal() = default;
    explicit constexpr Decimal(qint64 integer) : mantissa_(integer) {}

    // Plain decimal text ("-1234.5600", "7", ".5"); nothing for anything else
    // ("NaN", exponents, blanks, grouping).
    static std::optional<Decimal> parse(QByteArrayView text);
    static std::optional<Decimal> parse(const QString& text);
    // The double's 15 significant digits, what a double holds of a decimal.
    // NaN, infinity or a magnitude past 10^38 throw DecimalRangeError.
    static Decimal fromDouble(double value);

    double toDouble() const;
    QString toString() const; // plain text, "-12.5"; trailing zeros of the scale kept
    // The magnitude's digits without sign or point, and how many are decimals:
    // value = digits / 10^scale.
    std::string digits() const;
    int scale() const { return scale_; }
    bool isZero() const { return mantissa_ == 0; }
    bool isNegative() const { return mantissa_ < 0; }

    // Half away from zero, as the database rounds.
    Decimal rounded(int decimals) const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Rounded half away from zero to kQuotientScale decimals, fewer when the
    // quotient's integer digits need the room; a divisor of more than 37
    // digits gives up its last ones. A zero divisor throws std::domain_error
    // (callers guard the divisions the report guards). Sums, products and
    // quotients past 38 integer digits throw DecimalRangeError.
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

private:
    using Int = __int128;
    Decimal(Int mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}
    // The same value with `scale` decimals, rounding when it drops digits;
    // nothing when it no longer fits.
    std::optional<Decimal> withScale(int scale) const;

    Int mantissa_ = 0;
    int scale_ = 0;
};

} // namespace rpt
