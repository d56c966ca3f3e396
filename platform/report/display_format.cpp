/*
 * Formats numbers by pattern. The constructor splits the pattern at ';' and parseSection turns
 * each section into a prefix, a suffix and digit counts. Both format overloads reduce their value
 * to digits and a point position, value = 0.digits × 10^pointPos: a double through to_chars with
 * 15 significant digits, a Decimal through its exact digits. formatDigits then picks the section,
 * rounds with roundTo and writes the integer digits, grouped, followed by the decimals. An empty
 * pattern goes to defaultNumberText.
 */
#include "display_format.h"

#include "regional_settings.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace rpt {

// A locale without a group separator leaves thousands null, and formatDigits then never groups.
NumberSeparators NumberSeparators::fromLocale() {
    const QLocale& locale = i18n::locale();
    NumberSeparators s;
    s.decimal = locale.decimalPoint().at(0);
    s.thousands = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    return s;
}

namespace {

// '.' and ',' count as placeholders, so they also end the prefix.
bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
           c == QLatin1Char(',');
}

// A value's decimal digits and where the decimal point sits:
// value = 0.digits * 10^pointPos.
struct Digits {
    std::string digits;
    int pointPos = 0;
};

// Example 1234.5 gives "1.23450000000000e+03", so the digits are "123450000000000" and pointPos is
// 4. Zero is handled by the caller.
Digits toDigits(double magnitude) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    Digits d;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    d.pointPos = std::stoi(text.substr(e + 1)) + 1;
    return d;
}

// Keeps `decimals` digits after the point, rounding half away from zero.
Digits roundTo(Digits d, int decimals) {
    // keep is the number of digits before the cut. Example 9.96 with one decimal: digits "996",
    // pointPos 1, keep 2; the '6' rounds up, "99" carries to "00", a '1' is prepended and pointPos
    // becomes 2, which is 10.0.
    const int keep = d.pointPos + decimals;
    // The first digit lies past the one that decides the rounding, so the value rounds to zero;
    // the empty digits count as zero.
    if (keep < 0)
        return {"", d.pointPos};
    if (keep >= int(d.digits.size()))
        return d;
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    return d;
}

// Empty digits also count as zero.
bool isZero(const Digits& d) {
    return d.digits.find_first_not_of('0') == std::string::npos;
}

} // namespace

// Text before the first placeholder is the prefix and text after it the suffix; quotes keep
// placeholder characters literal, and an unclosed quote runs to the end. Example "#,0.0# %":
// grouping, one minimum integer digit, two decimals at most, one at least, suffix " %".
// minDecimals is the position of the last '0' after the point, so "0.#0" requires two. A ',' after
// the point does nothing.
DisplayFormat::Section DisplayFormat::parseSection(const QString& text) {
    Section s;
    bool seenPlaceholder = false;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenPlaceholder ? s.suffix : s.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (!isPlaceholder(c)) {
            (seenPlaceholder ? s.suffix : s.prefix) += c;
            continue;
        }
        seenPlaceholder = true;
        if (c == QLatin1Char('.')) {
            s.decimalPoint = true;
        } else if (c == QLatin1Char(',')) {
            if (!s.decimalPoint)
                s.grouping = true;
        } else if (s.decimalPoint) {
            ++s.maxDecimals;
            if (c == QLatin1Char('0'))
                s.minDecimals = s.maxDecimals;
        } else if (c == QLatin1Char('0')) {
            ++s.minIntegerDigits;
        }
    }
    return s;
}

// Sections past the third are ignored, and an empty second or third section counts as absent.
DisplayFormat::DisplayFormat(const QString& pattern) : pattern_(pattern) {
    const QStringList sections = pattern.split(QLatin1Char(';'));
    positive_ = parseSection(sections.value(0));
    if (sections.size() > 1 && !sections[1].isEmpty()) {
        negative_ = parseSection(sections[1]);
        hasNegative_ = true;
    }
    if (sections.size() > 2 && !sections[2].isEmpty()) {
        zero_ = parseSection(sections[2]);
        hasZero_ = true;
    }
}

QString DisplayFormat::format(double value, const NumberSeparators& sep) const {
    if (pattern_.isEmpty())
        return defaultNumberText(value, sep);
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // -0.0 takes the zero digits with its sign bit set; formatDigits then drops the minus.
    const Digits d = value == 0 ? Digits{"0", 1} : toDigits(std::fabs(value));
    return formatDigits(d.digits, d.pointPos, std::signbit(value), sep);
}

QString DisplayFormat::format(const Decimal& value, const NumberSeparators& sep) const {
    if (pattern_.isEmpty())
        return defaultNumberText(value, sep);
    const std::string digits = value.digits();
    // pointPos is the digit count minus the scale: 12.50 gives "1250", scale 2, pointPos 2.
    return formatDigits(digits, int(digits.size()) - value.scale(), value.isNegative(), sep);
}

QString DisplayFormat::formatDigits(std::string digits, int pointPos, bool negative,
                                    const NumberSeparators& sep) const {
    Digits d{std::move(digits), pointPos};
    const Section* section = negative && hasNegative_ ? &negative_ : &positive_;
    d = roundTo(d, section->maxDecimals);
    const bool zero = isZero(d);
    // A value that rounds to zero prints with the zero section, or, if it was in the negative
    // section, with the positive one; in the positive section it keeps its own zeros.
    if (zero && (hasZero_ || section != &positive_)) {
        // Nothing left to sign: the zero section, or the positive one, never "-0".
        section = hasZero_ ? &zero_ : &positive_;
        d = roundTo(Digits{"0", 1}, section->maxDecimals);
    }

    // The rounded digits read in place around the point: value = 0.digits *
    // 10^pointPos, zeros implied beyond either end. One string is built, at
    // its final size: a month of the report formats some million figures.
    const int count = int(d.digits.size());
    const int integers = std::max(0, d.pointPos);
    auto integerDigit = [&](int i) { return i < count ? d.digits[std::size_t(i)] : '0'; };
    auto decimalDigit = [&](int j) {
        const int i = d.pointPos + j;
        return i >= 0 && i < count ? d.digits[std::size_t(i)] : '0';
    };
    // available is the number of decimals the digits give, capped at the section's maximum.
    // Trailing zeros are dropped for '#' places, but never below minDecimals.
    const int available = std::min(std::max(0, count - d.pointPos), section->maxDecimals);
    int significant = available;
    while (significant > 0 && decimalDigit(significant - 1) == '0')
        --significant;
    const int decimals = std::max(section->minDecimals, significant);

    int lead = 0;
    while (lead < integers && integerDigit(lead) == '0')
        ++lead;
    // Leading zeros are skipped, then padded back up to minIntegerDigits.
    const int shown = std::max(integers - lead, section->minIntegerDigits);
    const int padding = shown - (integers - lead);
    // Example "#,0.00" with 1234.5: four digits shown, groupLead 1, giving "1.234,50".
    const bool group = section->grouping && !sep.thousands.isNull() && shown > 3;

    QString out;
    out.reserve(section->prefix.size() + shown + (group ? shown / 3 : 0) + decimals +
                section->suffix.size() + 2);
    // Without a negative section the minus goes before the prefix; a negative section shows the
    // sign through its own text.
    if (negative && !hasNegative_ && !zero)
        out += QLatin1Char('-');
    out += section->prefix;
    const int groupLead = shown % 3;
    for (int k = 0; k < shown; ++k) {
        if (group && k > 0 && (k - groupLead) % 3 == 0)
            out += sep.thousands;
        out += QLatin1Char(k < padding ? '0' : integerDigit(lead + k - padding));
    }
    if (decimals > 0) {
        out += sep.decimal;
        for (int j = 0; j < decimals; ++j)
            out += QLatin1Char(j < available ? decimalDigit(j) : '0');
    }
    out += section->suffix;
    return out;
}

QString defaultNumberText(const Decimal& value, const NumberSeparators& sep) {
    // Trailing zeros of the database's scale say nothing: "12.500" prints "12,5".
    QString text = value.toString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    text.replace(QLatin1Char('.'), sep.decimal);
    return text;
}

// "general" with 15 digits drops trailing zeros and switches to exponent form for extreme
// magnitudes, 1e20 giving "1e+20".
QString defaultNumberText(double value, const NumberSeparators& sep) {
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    text.replace(QLatin1Char('.'), sep.decimal);
    return text;
}

} // namespace rpt
