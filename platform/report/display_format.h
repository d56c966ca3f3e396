#pragma once
// Display formats of printed numbers: "#,0.000;-#,0.000", "0.00 %", "#,##0".
// A pattern holds up to three sections (positive; negative; zero). In a section
// '0' is a digit that always prints, '#' one that prints when significant, the
// first '.' marks the decimals, a ',' among the integer digits turns grouping on,
// text in quotes and any other character print as they stand ('%' included: the
// value is not scaled).
#include "decimal.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <string>

namespace rpt {

// Separators of the regional settings the numbers print with.
struct NumberSeparators {
    QChar decimal = QLatin1Char(',');
    QChar thousands = QLatin1Char('.');
    static NumberSeparators fromLocale(); // the library's regional settings
};

class DisplayFormat {
public:
    DisplayFormat() = default; // empty pattern: the default number text
    explicit DisplayFormat(const QString& pattern);

    const QString& pattern() const { return pattern_; }
    bool isEmpty() const { return pattern_.isEmpty(); }

    // Rounds half away from zero on the value's decimal digits (15 significant
    // digits, what a double holds), so 2.675 with two decimals gives 2,68.
    // A value that rounds to zero never prints a minus sign.
    QString format(double value, const NumberSeparators& separators = {}) const;
    // The same from the exact digits: what the database computed is what prints.
    QString format(const Decimal& value, const NumberSeparators& separators = {}) const;

private:
    struct Section {
        QString prefix;
        QString suffix;
        int minIntegerDigits = 0;
        int minDecimals = 0;
        int maxDecimals = 0;
        bool grouping = false;
        bool decimalPoint = false;
    };
    static Section parseSection(const QString& text);
    // value = 0.digits * 10^pointPos
    QString formatDigits(std::string digits, int pointPos, bool negative,
                         const NumberSeparators& separators) const;

    QString pattern_;
    Section positive_;
    Section negative_;
    Section zero_;
    bool hasNegative_ = false;
    bool hasZero_ = false;
};

// A pattern-less number: up to 15 significant digits, no grouping, the regional
// decimal separator ("0,1", "42", "-1234,5").
QString defaultNumberText(double value, const NumberSeparators& separators = {});
QString defaultNumberText(const Decimal& value, const NumberSeparators& separators = {});

} // namespace rpt
