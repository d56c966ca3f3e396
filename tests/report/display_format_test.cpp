/*
 * Checks DisplayFormat, which turns a double into text by a pattern of up to three ';'-separated
 * sections, with ',' as decimal mark and '.' as group mark unless separators are passed. One test
 * walks the kCases table; the others cover explicit separators, an empty pattern and non-finite
 * values.
 */
#include "report/display_format.h"

#include <gtest/gtest.h>

#include <cmath>

using rpt::DisplayFormat;

namespace {

struct Case {
    double value;
    const char* pattern;
    const char* expected;
};

// The second section carries its own minus sign and the third replaces values that round to zero:
// -0.001 at two decimals becomes -0,00, so 'zero' prints. Without a third section such values
// print unsigned, as -0.0004 giving 0,000.
const Case kCases[] = {
    // weights and values
    {1234567.89, "#,0.000;-#,0.000", "1.234.567,890"},
    {-1234567.89, "#,0.000;-#,0.000", "-1.234.567,890"},
    {0.0, "#,0.000;-#,0.000", "0,000"},
    {-0.0, "#,0.000;-#,0.000", "0,000"},
    {-0.0004, "#,0.000;-#,0.000", "0,000"},
    {999.9996, "#,0.000;-#,0.000", "1.000,000"},
    {-999.9995, "#,0.000;-#,0.000", "-1.000,000"},
    // prices: half away from zero on the decimal value, not on the binary one
    {2.675, "#,0.00;-#,0.00", "2,68"},
    {-2.675, "#,0.00;-#,0.00", "-2,68"},
    {1.005, "#,0.00;-#,0.00", "1,01"},
    {2.674999, "#,0.00;-#,0.00", "2,67"},
    // quantities
    {0.5, "#,0;-#,0", "1"},
    {-0.5, "#,0;-#,0", "-1"},
    {-0.4, "#,0;-#,0", "0"},
    {1234.5, "#,0;-#,0", "1.235"},
    {-1234.4, "#,0;-#,0", "-1.234"},
    {1e15, "#,0;-#,0", "1.000.000.000.000.000"},
    // single-section patterns take the minus sign in front
    {1234.5, "#,##0.000", "1.234,500"},
    {-1234.5, "#,##0.000", "-1.234,500"},
    {0.25, "#,##0.000", "0,250"},
    {-0.0001, "#,##0.000", "0,000"},
    {1234.5, "#,##0.00", "1.234,50"},
    {1234, "#,##0", "1.234"},
    {1234567.1234, "#,###0.000", "1.234.567,123"},
    {0.5, "#,###0.000", "0,500"},
    // percentages: '%' is a literal, the value is not scaled
    {12.345, "0.00 %", "12,35 %"},
    {-12.345, "0.00 %", "-12,35 %"},
    {0.0, "0.00 %", "0,00 %"},
    {1234.5, "0.00 %", "1234,50 %"},
    // optional digits, zero section, quoted literals
    {0.125, "0.00", "0,13"},
    {123.456, "#.##", "123,46"},
    {0.5, "#.##", ",5"},
    {-0.001, "#,0.00;-#,0.00;'zero'", "zero"},
    {5, "'R$ '#,0.00", "R$ 5,00"},
};

TEST(DisplayFormat, PatternsUnderBrazilianSettings) {
    for (const Case& c : kCases) {
        EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.pattern)).format(c.value).toStdString(),
                  c.expected)
            << c.pattern << " with " << c.value;
    }
}

// The first separator is the decimal mark and the second the group mark, as -1234567.5 printing
// -1,234,567.50 shows; the '%' literal is left as it is.
TEST(DisplayFormat, FollowsTheRegionalSeparators) {
    const rpt::NumberSeparators us{QLatin1Char('.'), QLatin1Char(',')};
    EXPECT_EQ(DisplayFormat("#,0.00;-#,0.00").format(-1234567.5, us), "-1,234,567.50");
    EXPECT_EQ(DisplayFormat("0.00 %").format(7.5, us), "7.50 %");
}

// With no pattern the value prints in its shortest form, up to 15 significant digits and no
// grouping: 1/3 gives fifteen threes.
TEST(DisplayFormat, WithoutPatternPrintsTheNumberPlainly) {
    EXPECT_EQ(DisplayFormat().format(0.1), "0,1");
    EXPECT_EQ(DisplayFormat().format(42), "42");
    EXPECT_EQ(DisplayFormat().format(-1234.5), "-1234,5");
    EXPECT_EQ(DisplayFormat().format(1.0 / 3), "0,333333333333333");
}

// NaN and infinities skip the pattern and print as upper-case words.
TEST(DisplayFormat, NonFiniteValuesDoNotCrash) {
    EXPECT_EQ(DisplayFormat("#,0.00").format(std::nan("")), "NAN");
    EXPECT_EQ(DisplayFormat("#,0.00").format(-INFINITY), "-INF");
}

} // namespace
