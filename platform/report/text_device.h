#pragma once
// Text device: the items of each page with their positions, as text to read in
// tests and logs, and as records to search.
#include "component.h"
#include "document.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace rpt {

// One line per page ("page 1") and per item, e.g.
//   text 51.90 60.20 8.70 2.60 right ppDBText5 "1.234"
//   line 6.35 31.20 284.30 0.00 ppLine1
//   checkbox 200.00 40.00 3.00 3.00 checked myCheckBoxVendas
QString describe(const Document& doc);

struct PrintedText {
    int page; // 1-based
    QString source;
    QString text;
    QRectF rect; // mm
    Align align;
};
std::vector<PrintedText> printedTexts(const Document& doc);
// The texts printed by a component, in printing order.
QStringList textsOf(const Document& doc, const QString& source);

} // namespace rpt
