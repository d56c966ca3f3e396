#include "win_ansi.h"

#include <QString>

namespace rpt {

namespace {

// Characters of 0x80..0x9F; the unused codes hold 0 and encode nothing.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int winAnsiByte(char16_t c) {
    if (c < 0x20)
        return ' ';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c < 0xA0) // C1: the byte's cp1252 character; the five unused codes stay controls
        return kHigh[c - 0x80] != 0 ? c : ' ';
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

bool appendEncoded(QStringView text, std::string& out) {
    for (const QChar qc : text) {
        const int b = winAnsiByte(qc.unicode());
        if (b < 0)
            return false;
        out.push_back(char(b));
    }
    return true;
}

} // namespace

bool appendWinAnsi(QStringView text, std::string& out) {
    const std::size_t start = out.size();
    if (appendEncoded(text, out))
        return true;
    // Composed, a letter and its accent may have a place after all; composing
    // costs, so only a text that failed pays for it.
    out.resize(start);
    return appendEncoded(text.toString().normalized(QString::NormalizationForm_C), out);
}

} // namespace rpt
