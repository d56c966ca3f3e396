/*
 * Implements a decimal held as a 128-bit mantissa and a scale, rounding half away from zero
 * wherever digits drop, always through dropDigits. Text and doubles enter through parse and
 * fromDouble. The arithmetic aligns both operands with withScale and then works on the mantissas.
 * A 128-bit overflow is caught with the compiler's overflow builtins; addition and multiplication
 * first retry with fewer decimals, and an overflow that remains becomes DecimalRangeError.
 */
#include "decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace rpt {

namespace {

using Int = __int128;
using UInt = unsigned __int128;

constexpr int kMaxDigits = 38; // every 38-digit integer fits in 127 bits

// The table of 10^0 to 10^38 is built on first use; static local initialisation makes that happen
// once even across threads. 10^38 fits because 2^127 is about 1.7×10^38.
const UInt* powers() {
    static const auto table = [] {
        static UInt p[kMaxDigits + 1];
        p[0] = 1;
        for (int i = 1; i <= kMaxDigits; ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    return table;
}

// n must lie in 0..38; callers bound it, nothing is checked here.
UInt pow10(int n) {
    return powers()[n];
}

UInt magnitude(Int v) {
    // Negating in unsigned arithmetic also covers the most negative Int, whose signed negation
    // would overflow.
    return v < 0 ? UInt(0) - UInt(v) : UInt(v);
}

// Divides by 10^n rounding half away from zero.
Int dropDigits(Int v, int n) {
    if (n <= 0)
        return v;
    // At n > 38 the divisor is at least 10^39, more than twice any magnitude, so every value
    // rounds to zero.
    if (n > kMaxDigits)
        return 0;
    const UInt m = magnitude(v);
    const UInt d = pow10(n);
    UInt q = m / d;
    // Example: v = -125, n = 1 gives m = 125, q = 12, remainder 5; 10 >= 10 raises q to 13, and
    // the result is -13.
    if ((m % d) * 2 >= d)
        ++q;
    return v < 0 ? -Int(q) : Int(q);
}

std::string unsignedDigits(UInt m) {
    if (m == 0)
        return "0";
    std::string out;
    while (m > 0) {
        out.push_back(char('0' + int(m % 10)));
        m /= 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Returns the error rather than throwing it, so callers write "throw tooLarge()".
DecimalRangeError tooLarge() {
    return DecimalRangeError(
        QStringLiteral("o valor excede os 38 dígitos de um número do relatório"));
}

} // namespace

// Example "-12.345": mantissa 12345, scale 3, then negated. Leading zeros add no significant
// digits, so only nonzero-led digits count against the 38. A second '.' fails the digit test and
// yields nothing.
std::optional<Decimal> Decimal::parse(QByteArrayView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Int mantissa = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    bool any = false;
    bool roundUp = false;
    bool full = false; // further decimals are only looked at for rounding
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any = true;
        if (full)
            continue;
        // Once 30 decimals or 38 significant digits are held, the next digit only decides the
        // rounding and every later one is skipped; a trailing '0' at 38 digits of a zero mantissa
        // is still taken.
        if ((point && scale == kMaxScale) ||
            (digits == kMaxDigits && (mantissa != 0 || c != '0'))) {
            if (!point)
                return std::nullopt; // an integer part beyond 38 digits
            roundUp = c >= '5';
            full = true;
            continue;
        }
        mantissa = mantissa * 10 + (c - '0');
        if (mantissa != 0)
            ++digits;
        if (point)
            ++scale;
    }
    // "", "+", "-" and "." hold no digit and give nothing; ".5" gives 5 with scale 1.
    if (!any)
        return std::nullopt;
    if (roundUp)
        ++mantissa;
    return Decimal(negative ? -mantissa : mantissa, scale);
}

std::optional<Decimal> Decimal::parse(const QString& text) {
    return parse(QByteArrayView(text.trimmed().toLatin1()));
}

// to_chars with 14 decimals in scientific form gives 15 significant digits. Example 0.1:
// "1.00000000000000e-01" gives 100000000000000 with exponent -15, which is 0.100000000000000 at
// scale 15. The sign is put back last because the digits come from the absolute value.
Decimal Decimal::fromDouble(double value) {
    if (std::isnan(value))
        throw DecimalRangeError(QStringLiteral("o valor não é um número (NaN)"));
    if (!std::isfinite(value))
        throw DecimalRangeError(QStringLiteral("o valor é infinito"));
    if (value == 0)
        return Decimal();
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::abs(value), std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    Int digits = 0;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits = digits * 10 + (text[i] - '0');
    const int exponent = std::atoi(text.c_str() + e + 1) - 14; // value = digits * 10^exponent
    Decimal d;
    if (exponent >= 0) {
        // 15 digits times 10^23 stay within 38 digits; a larger exponent would not fit.
        if (exponent > kMaxDigits - 15)
            throw tooLarge();
        d = Decimal(digits * Int(pow10(exponent)), 0);
    } else if (-exponent > kMaxScale) {
        d = Decimal(dropDigits(digits, -exponent - kMaxScale), kMaxScale);
    } else {
        d = Decimal(digits, -exponent);
    }
    return value < 0 ? -d : d;
}

double Decimal::toDouble() const {
    // from_chars, unlike strtod, reads a point whatever the process's locale.
    const QByteArray text = toString().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

std::string Decimal::digits() const {
    return unsignedDigits(magnitude(mantissa_));
}

// Zeros are padded so that at least one integer digit precedes the point: mantissa 5 at scale 3
// becomes "0005", then "0.005".
QString Decimal::toString() const {
    std::string d = digits();
    if (scale_ > 0) {
        if (int(d.size()) <= scale_)
            d.insert(0, std::size_t(scale_ - int(d.size()) + 1), '0');
        d.insert(d.size() - std::size_t(scale_), 1, '.');
    }
    if (mantissa_ < 0)
        d.insert(0, 1, '-');
    return QString::fromLatin1(d.data(), qsizetype(d.size()));
}

// Lowering the scale always yields a value, rounded; raising multiplies by 10^up with an overflow
// check, and past 38 added digits only zero still fits.
std::optional<Decimal> Decimal::withScale(int scale) const {
    if (scale <= scale_)
        return Decimal(dropDigits(mantissa_, scale_ - scale), scale);
    const int up = scale - scale_;
    if (up > kMaxDigits)
        return mantissa_ == 0 ? std::optional(Decimal(0, scale)) : std::nullopt;
    Int out;
    if (__builtin_mul_overflow(mantissa_, Int(pow10(up)), &out))
        return std::nullopt;
    return Decimal(out, scale);
}

// Never adds decimals; the dereference holds because a lower scale always takes withScale's first
// branch. A negative count rounds to tens, hundreds and so on.
Decimal Decimal::rounded(int decimals) const {
    if (decimals >= scale_)
        return *this;
    return *withScale(decimals);
}

Decimal Decimal::operator-() const {
    return Decimal(-mantissa_, scale_);
}

// Example 1.5 + 2: at scale 1 this is 15 + 20 = 35, which is 3.5. If raising to the finer scale
// overflows, both operands are rounded to the coarser one instead.
Decimal Decimal::operator+(const Decimal& o) const {
    // At the finer scale when the numbers fit there, else at the coarser one.
    for (int scale : {std::max(scale_, o.scale_), std::min(scale_, o.scale_)}) {
        const auto a = withScale(scale);
        const auto b = o.withScale(scale);
        Int sum;
        if (a && b && !__builtin_add_overflow(a->mantissa_, b->mantissa_, &sum))
            return Decimal(sum, scale);
    }
    throw tooLarge();
}

Decimal Decimal::operator-(const Decimal& o) const {
    return *this + -o;
}

// Scales add: 1.25 × 0.2 is 125 × 2 = 250 at scale 3. On overflow the operand with more decimals
// loses one and the product is retried; two integers that still overflow throw.
Decimal Decimal::operator*(const Decimal& o) const {
    Decimal a = *this;
    Decimal b = o;
    for (;;) {
        Int product;
        if (!__builtin_mul_overflow(a.mantissa_, b.mantissa_, &product)) {
            const Decimal p(product, a.scale_ + b.scale_);
            return p.scale_ > kMaxScale ? p.rounded(kMaxScale) : p;
        }
        // Too many digits: give up decimals of the finer operand first.
        Decimal& finer = a.scale_ >= b.scale_ ? a : b;
        if (finer.scale_ == 0)
            throw tooLarge();
        finer = finer.rounded(finer.scale_ - 1);
    }
}

// Example 1 / 3: scale 20, q = 0, r = 1; twenty digits of 3 follow, and the remainder 1 is below
// half of 3, giving 0.33333333333333333333.
Decimal Decimal::operator/(const Decimal& o) const {
    if (o.mantissa_ == 0)
        throw std::domain_error("divisão por zero");
    // The remainder times 10 must fit: a divisor of more digits gives up its
    // last ones, a relative change below 10^-37. Its scale may go negative.
    UInt d = magnitude(o.mantissa_);
    int divisorScale = o.scale_;
    // Keeping d at most 3×10^37 keeps r × 10 below 3×10^38, which is under 2^128, so the long
    // division never overflows UInt.
    while (d > pow10(kMaxDigits - 1) * 3) {
        d = magnitude(dropDigits(Int(d), 1));
        --divisorScale;
    }
    // value = (N / 10^sa) / (D / 10^sb); with `scale` decimals the quotient is
    // N * 10^(scale + sb - sa) / D, worked out digit by digit. A quotient whose
    // integer part needs the room keeps fewer decimals.
    const int scale = std::max(kQuotientScale, scale_ - divisorScale);
    const int extra = scale + divisorScale - scale_;
    const UInt n = magnitude(mantissa_);
    // The largest value a positive Int holds, 2^127 − 1.
    constexpr UInt kLargest = UInt(Int(-1) ^ (Int(1) << 127));
    UInt q = n / d;
    UInt r = n % d;
    int taken = 0;
    for (; taken < extra; ++taken) {
        const UInt digit = (r * 10) / d;
        // Stops before q × 10 + digit would pass kLargest; each digit not taken lowers the
        // result's scale by one.
        if (q > (kLargest - digit) / 10)
            break;
        r = r * 10 % d;
        q = q * 10 + digit;
    }
    const int resultScale = scale - (extra - taken);
    if (resultScale < 0)
        throw tooLarge();
    // The magnitude is rounded up and the sign applied afterwards, which is rounding half away
    // from zero.
    if (r * 2 >= d) {
        if (q == kLargest)
            throw tooLarge();
        ++q;
    }
    const Int signedQ = Int(q);
    return Decimal((mantissa_ < 0) != (o.mantissa_ < 0) ? -signedQ : signedQ, resultScale);
}

// Signs decide first, so every zero equals every zero whatever the scale. Values of one sign are
// compared at the finer scale; when that does not fit, the sign of the difference decides, since
// subtraction can fall back to the coarser scale.
std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    const int sa = (mantissa_ > 0) - (mantissa_ < 0);
    const int sb = (o.mantissa_ > 0) - (o.mantissa_ < 0);
    if (sa != sb || sa == 0)
        return sa <=> sb;
    const int scale = std::max(scale_, o.scale_);
    const auto a = withScale(scale);
    const auto b = o.withScale(scale);
    if (a && b)
        return a->mantissa_ <=> b->mantissa_;
    return (*this - o).mantissa_ <=> Int(0);
}

} // namespace rpt
