#pragma once
// Fonts of printed text. The layouts ask for Arial; the metric-compatible
// Liberation fonts stand in for it (and for Times New Roman and Courier New),
// so texts take the same widths the layouts were drawn for.
#include "font_style.h"

#include <QFont>
#include <QHash>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <vector>

namespace rpt {

// Family, weight and slant of a spec; the size is left to the caller.
QFont qfontFor(const FontSpec& spec);

// Texts are measured at 720 pixels per inch, which keeps hinting out of the
// widths.
constexpr double kMeasureDpi = 720.0;
// The font of a spec at the size the layouts are measured at: a device that
// draws it scaled down to its own resolution places every character where
// the measures put it.
QFont measuredFont(const FontSpec& spec);

// Widths and line heights in millimetres, independent of any screen.
class TextMeasurer {
public:
    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(TextMeasurer&&) = default;
    TextMeasurer& operator=(TextMeasurer&&) = default;
    double width(const FontSpec& spec, QStringView text);
    // Whether a single-line text fits a width, from the advances of its
    // characters (kerning is off, so they add up); cheaper than width().
    bool fits(const FontSpec& spec, QStringView text, double widthMm);
    // The width of a single-line text as fits() adds it up: the measure a
    // text was fitted to its cell with, and so the one it is placed by.
    double advance(const FontSpec& spec, QStringView text);
    double lineHeight(const FontSpec& spec);
    // From the top of the line to the baseline.
    double ascent(const FontSpec& spec);
    // How far below the baseline an underline runs, and how thick it is.
    struct Underline {
        double offset, width;
    };
    Underline underline(const FontSpec& spec);
    // Breaks a text into lines that fit the width (at spaces; a word longer than
    // the width is cut between characters). Line breaks in the text are kept.
    QStringList wrap(const FontSpec& spec, const QString& text, double widthMm);

private:
    struct Entry;
    Entry& entry(const FontSpec& spec);
    // A report uses a handful of fonts: a short list searched in order beats
    // building a key for each text measured.
    std::vector<std::unique_ptr<Entry>> cache_;
    Entry* last_ = nullptr;
};

} // namespace rpt
