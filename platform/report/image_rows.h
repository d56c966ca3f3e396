#pragma once
// A picture's pixels as a PDF image stream takes them.
#include <QByteArray>
#include <QImage>

namespace rpt {

// Rows of a QImage are padded to four bytes; a PDF image has them packed.
inline QByteArray packedRows(const QImage& img, int bytesPerPixel) {
    QByteArray out;
    const int row = img.width() * bytesPerPixel;
    out.reserve(qsizetype(row) * img.height());
    for (int r = 0; r < img.height(); ++r)
        out.append(reinterpret_cast<const char*>(img.constScanLine(r)), row);
    return out;
}

} // namespace rpt
