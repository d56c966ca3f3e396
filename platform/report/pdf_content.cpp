/*
 * Appends PDF content-stream tokens to a string. Numbers are written from rounded thousandths with
 * no locale and no trailing zeros. Literal strings have their delimiters escaped and control bytes
 * written as octal. Colours are written as three components from 0 to 1.
 */
#include "pdf_content.h"

#include <charconv>
#include <cmath>

namespace rpt {

PdfContent& PdfContent::number(double value) {
    // A thousandth of a point is far below what any device shows; the digits
    // come from the rounded integer count of thousandths.
    const double scaled = std::round(value * 1000.0);
    // A non-finite or huge value writes 0, which keeps the cast below within long long.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15) {
        out_ += "0 ";
        return *this;
    }
    long long thousandths = static_cast<long long>(scaled);
    if (thousandths < 0) {
        out_ += '-';
        thousandths = -thousandths;
    }
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, thousandths / 1000);
    out_.append(digits, std::size_t(end - digits));
    // For example, -1.2346 rounds to -1235 thousandths and is written as '-', then 1, then .235. A
    // value of 2.5 gives 2500, written as 2.5.
    if (int fraction = int(thousandths % 1000); fraction != 0) {
        char decimals[4] = {'.', char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                            char('0' + fraction % 10)};
        int length = 4;
        while (decimals[length - 1] == '0')
            --length;
        out_.append(decimals, std::size_t(length));
    }
    out_ += ' ';
    return *this;
}

PdfContent& PdfContent::string(std::string_view bytes) {
    out_ += '(';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (u < 32) {
            // Each control byte becomes three octal digits; for example, a tab (9) is written as
            // \011.
            const char octal[] = {'\\', char('0' + (u >> 6)), char('0' + ((u >> 3) & 7)),
                                  char('0' + (u & 7))};
            out_.append(octal, 4);
        } else {
            out_ += c;
        }
    }
    out_ += ") ";
    return *this;
}

PdfContent& PdfContent::rgb(const QColor& color) {
    return number(color.redF()).number(color.greenF()).number(color.blueF());
}

} // namespace rpt
