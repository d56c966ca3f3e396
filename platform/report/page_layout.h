#pragma once
// The paper of a document as Qt's page layout (A4 recognised, orientation from
// the proportions, no margins: items carry the report's own margins).
#include <QPageLayout>
#include <QSizeF>

namespace rpt {

QPageLayout pageLayoutFor(const QSizeF& paperMm);
// The paper's size in points, as a PDF page states it.
QSizeF paperPoints(const QSizeF& paperMm);

} // namespace rpt
