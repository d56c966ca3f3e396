/*
 * Turns a FontSpec into a QFont and measures text in millimetres for layout. qfontFor swaps common
 * Windows family names for their Liberation counterparts and turns hinting and kerning off;
 * measuredFont sets the pixel size at kMeasureDpi. TextMeasurer keeps one Entry per distinct
 * family, size, bold and italic, holding the font's metrics and the advances of the 256 Latin-1
 * characters. fits and advance add up that table, width asks Qt for the whole string, and wrap
 * builds its lines through fits.
 */
#include "fonts.h"

#include <QFontMetricsF>

#include <algorithm>

namespace rpt {

namespace {

// The lookup ignores case, so "ARIAL" and "Arial" map alike; a family not in the table is returned
// as given.
const QString& substituteFamily(const QString& family) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    const auto it = table.constFind(family.toLower());
    return it == table.cend() ? family : *it;
}

} // namespace

QFont qfontFor(const FontSpec& spec) {
    QFont f(substituteFamily(spec.family));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

QFont measuredFont(const FontSpec& spec) {
    QFont f = qfontFor(spec);
    // Points to pixels at 720 dpi is a factor of ten: 8 pt gives 80 px and 10.5 pt gives 105 px. A
    // size that rounds below one pixel still gets one.
    f.setPixelSize(qMax(1, qRound(spec.size * kMeasureDpi / 72.0)));
    return f;
}

struct TextMeasurer::Entry {
    Entry(const FontSpec& spec, const QFont& font) : spec(spec), metrics(font) {
        for (int c = 0; c < 256; ++c) {
            // Pixel advance to millimetres: 80 px at 720 dpi is 80 × 25.4 / 720, about 2.82 mm.
            // widest leaves out the control characters below 32.
            latin1[c] = metrics.horizontalAdvance(QChar(c)) * 25.4 / kMeasureDpi;
            widest = std::max(widest, c >= 32 ? latin1[c] : 0.0);
        }
    }
    // Underline and colour are not compared, so specs that differ only in those share one entry.
    bool measures(const FontSpec& s) const {
        return s.size == spec.size && s.bold == spec.bold && s.italic == spec.italic &&
               s.family == spec.family;
    }
    FontSpec spec;
    QFontMetricsF metrics;
    double latin1[256]; // mm per character
    double widest = 0;
};

TextMeasurer::~TextMeasurer() = default;
TextMeasurer::TextMeasurer() = default;

TextMeasurer::Entry& TextMeasurer::entry(const FontSpec& spec) {
    // Runs of cells share a font.
    if (last_ && last_->measures(spec))
        return *last_;
    for (const auto& e : cache_)
        if (e->measures(spec))
            return *(last_ = e.get());
    // Entries are held by unique_ptr, so last_ and the references handed out stay valid when the
    // vector grows.
    last_ = cache_.emplace_back(std::make_unique<Entry>(spec, measuredFont(spec))).get();
    return *last_;
}

double TextMeasurer::width(const FontSpec& spec, QStringView text) {
    return entry(spec).metrics.horizontalAdvance(text.toString()) * 25.4 / kMeasureDpi;
}

bool TextMeasurer::fits(const FontSpec& spec, QStringView text, double widthMm) {
    // An upper bound comes first: if the text fits even with every character as wide as the widest
    // printable one, no sum is needed. With widest at 2 mm, ten characters fit 20 mm at once.
    if (text.size() * entry(spec).widest <= widthMm)
        return true;
    return advance(spec, text) <= widthMm;
}

double TextMeasurer::advance(const FontSpec& spec, QStringView text) {
    const Entry& e = entry(spec);
    double w = 0;
    for (QChar c : text) {
        // A character outside Latin-1 has no slot in the table, so the whole text is measured by
        // Qt instead.
        if (c.unicode() >= 256)
            return width(spec, text);
        w += e.latin1[c.unicode()];
    }
    return w;
}

double TextMeasurer::lineHeight(const FontSpec& spec) {
    return entry(spec).metrics.lineSpacing() * 25.4 / kMeasureDpi;
}

double TextMeasurer::ascent(const FontSpec& spec) {
    return entry(spec).metrics.ascent() * 25.4 / kMeasureDpi;
}

TextMeasurer::Underline TextMeasurer::underline(const FontSpec& spec) {
    const QFontMetricsF& m = entry(spec).metrics;
    return {m.underlinePos() * 25.4 / kMeasureDpi, m.lineWidth() * 25.4 / kMeasureDpi};
}

QStringList TextMeasurer::wrap(const FontSpec& spec, const QString& text, double widthMm) {
    QStringList lines;
    const auto paragraphs = text.split(QLatin1Char('\n'));
    for (QString paragraph : paragraphs) {
        paragraph.remove(QLatin1Char('\r'));
        QString line;
        // Runs of spaces, and leading or trailing ones, vanish. A blank paragraph still yields one
        // empty line, so the text's line breaks keep their place.
        const auto words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            lines << QString();
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(spec, candidate, widthMm)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line = word;
            // A word wider than the column is cut where it stops fitting.
            while (line.size() > 1 && !fits(spec, line, widthMm)) {
                int n = line.size() - 1;
                // Searches down from one character short for the longest prefix that fits. n stops
                // at 1, so each cut line holds at least one character even when that one does not
                // fit, and the loop always moves on.
                while (n > 1 && !fits(spec, QStringView(line).left(n), widthMm))
                    --n;
                lines << line.left(n);
                // The tail stays as the current line, so the words that follow may join it.
                line = line.mid(n);
            }
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace rpt
