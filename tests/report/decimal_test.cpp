// Exact decimals: what the database computed is what prints and sums.
#include "report/decimal.h"
#include "report/display_format.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using rpt::Decimal;
using rpt::DisplayFormat;

namespace {

Decimal d(const char* text) {
    return *Decimal::parse(QByteArrayView(text));
}

TEST(Decimal, TextsAndTheirPrintedForm) {
    struct Caso {
        const char* texto;
        const char* formato;
        const char* impresso;
    };
    const Caso casos[] = {
        // the half at the fourth decimal, which a double may hold as ...4999
        {"2.0005", "#,0.000;-#,0.000", "2,001"},
        {"-2.0005", "#,0.000;-#,0.000", "-2,001"},
        {"1234567.8905", "#,0.000;-#,0.000", "1.234.567,891"},
        {"-0.0004", "#,0.000;-#,0.000", "0,000"},
        {"99999999999999999.9995", "#,0.000;-#,0.000", "100.000.000.000.000.000,000"},
        {"12.50", "", "12,5"},
        {"-7", "", "-7"},
        {"0.125", "0.00 %", "0,13 %"},
        {".5", "#,0;-#,0", "1"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DisplayFormat(c.formato).format(d(c.texto)), c.impresso) << c.texto;
    for (const char* recusado : {"", "-", "NaN", "1e5", "1.2.3", "1,5", " 1"})
        EXPECT_FALSE(Decimal::parse(QByteArrayView(recusado))) << recusado;
}

TEST(Decimal, Arithmetic) {
    EXPECT_EQ((d("0.1") + d("0.2")).toString(), "0.3");
    EXPECT_EQ((d("10") - d("0.001")).toString(), "9.999");
    EXPECT_EQ((d("-1.5") * d("2.25")).toString(), "-3.375");
    EXPECT_EQ((d("10") / d("3")).toString(), "3.33333333333333333333");
    EXPECT_EQ((d("-2") / d("3")).rounded(3).toString(), "-0.667");
    EXPECT_EQ(d("2.0005").rounded(3).toString(), "2.001");
    EXPECT_EQ(d("-2.0005").rounded(3).toString(), "-2.001");
    EXPECT_TRUE(d("1.10") == d("1.1"));
    EXPECT_TRUE(d("-3") < d("-2.5"));
    EXPECT_THROW(d("1") / Decimal(), std::domain_error);
    EXPECT_EQ(Decimal(7).toDouble(), 7.0);
    EXPECT_EQ(d("-1234.5").toDouble(), -1234.5);
    // 38 significant digits fit; a product beyond gives up decimals, not digits.
    EXPECT_EQ((d("12345678901234567890") * d("1000000000.5")).rounded(0).toString(),
              "12345678907407407340617283945");
}

// At the edges of 38 digits a result either holds its exact digits (giving up
// decimals, never integer digits) or is refused in Portuguese: never a wrong
// figure, never 0.
TEST(Decimal, LimitsGiveTheRightFigureOrAPortugueseRefusal) {
    const struct {
        const char* caso;
        std::function<Decimal()> conta;
        const char* resultado; // nullptr: refused
    } casos[] = {
        {"a quotient past 1.7e18 keeps its integer digits",
         [] { return d("20000000000000000000") / d("3"); },
         "6666666666666666666.6666666666666666667"},
        {"a quotient of 10^37", [] { return d("10000000000000000000000000000000000000") / d("1"); },
         "10000000000000000000000000000000000000.0"},
        {"a quotient past 38 digits",
         [] { return d("10000000000000000000000000000000000000") / d("0.01"); }, nullptr},
        {"a divisor of 38 stored digits",
         [] { return (d("100") / d("5.2345678901234567890123456789012345678")).rounded(20); },
         "19.10377362545612326564"},
        {"a divisor of 30 decimals",
         [] { return (d("1") / d("3.000000000000000000000000000000")).rounded(6); }, "0.333333"},
        {"a sum past 38 digits",
         [] {
             return d("99999999999999999999999999999999999999") +
                    d("99999999999999999999999999999999999999");
         },
         nullptr},
        {"a product past 38 digits",
         [] { return d("100000000000000000000") * d("10000000000000000000"); }, nullptr},
        {"a double of 1e300", [] { return Decimal::fromDouble(1e300); }, nullptr},
        {"a double's NaN", [] { return Decimal::fromDouble(std::nan("")); }, nullptr},
        {"a double's infinity", [] { return Decimal::fromDouble(-HUGE_VAL); }, nullptr},
        {"a double of 1e37", [] { return Decimal::fromDouble(1e37); },
         "10000000000000000000000000000000000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.resultado) {
            EXPECT_EQ(c.conta().toString(), c.resultado);
            continue;
        }
        try {
            c.conta();
            ADD_FAILURE() << "no refusal";
        } catch (const rpt::DecimalRangeError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("o valor "))) << e.what();
        }
    }
}

// A long sum of halves at the fourth decimal: added as doubles the sum drifts
// off the half and the third decimal rounds the other way.
TEST(Decimal, ASumOfHalvesRoundsAsTheExactSum) {
    constexpr int kLinhas = 100001;
    Decimal exata;
    double binaria = 0;
    for (int i = 0; i < kLinhas; ++i) {
        exata += d("123.4565");
        binaria += 123.4565;
    }
    const DisplayFormat f("#,0.000;-#,0.000");
    EXPECT_EQ(f.format(exata), "12.345.773,457");
    EXPECT_NE(f.format(binaria), "12.345.773,457") << "the double sum no longer drifts";
}

} // namespace
