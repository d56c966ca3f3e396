#pragma once
// The drawing of a PDF page as its operators, written straight into a buffer.
// libharu's own drawing calls clear a scratch buffer byte by byte and format
// each number through a generic routine: on a dense page of the sales report
// that was most of the time a PDF took. Positions go absolute (a text matrix
// per text), so no rounding adds up along a page.
#include <QColor>
#include <string>
#include <string_view>
#include <utility>

namespace rpt {

class PdfContent {
public:
    void clear() { out_.clear(); }
    const std::string& bytes() const { return out_; }
    // The drawing so far, moved out; the content starts empty again.
    std::string take() { return std::exchange(out_, {}); }

    PdfContent& number(double value); // up to three decimals, no trailing zeros
    PdfContent& op(std::string_view text) {
        out_ += text;
        return *this;
    }
    PdfContent& name(std::string_view name) {
        out_ += '/';
        out_ += name;
        out_ += ' ';
        return *this;
    }
    // A literal string of one-byte characters, with what the syntax needs escaped.
    PdfContent& string(std::string_view bytes);
    PdfContent& rgb(const QColor& color);

private:
    std::string out_;
};

} // namespace rpt
