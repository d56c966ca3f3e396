#pragma once
// Font of a printed text, in points. "Arial" prints as the metric-compatible
// Liberation Sans (see fonts.h).
#include <QColor>
#include <QString>

namespace rpt {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    FontSpec& withSize(double s) {
        size = s;
        return *this;
    }
    FontSpec& withBold(bool b = true) {
        bold = b;
        return *this;
    }
    FontSpec& withItalic(bool i = true) {
        italic = i;
        return *this;
    }
    bool operator==(const FontSpec&) const = default;
};

inline FontSpec arial(double size, bool bold = false, bool italic = false) {
    FontSpec f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

} // namespace rpt
