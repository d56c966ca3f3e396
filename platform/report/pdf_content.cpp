#include "pdf_content.h"

#include <charconv>
#include <cmath>

namespace rpt {

PdfContent& PdfContent::number(double value) {
    // A thousandth of a point is far below what any device shows.
    double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == 0)
        rounded = 0; // no "-0"
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    if (error != std::errc()) {
        out_ += "0 ";
        return *this;
    }
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    out_.append(buffer, std::size_t(end - buffer));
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
