#pragma once
// The application a workbook names as its maker. The spreadsheet library
// always names another, so the finished file's "docProps/app.xml" is
// rewritten.
#include <QString>

namespace report {

// Rewrites the workbook at `caminho` in place with `aplicativo` as its
// application. Throws rpt::FileWriteError with the detail when the file cannot be
// read back or written.
void MarcaAplicativo(const QString& caminho, const QString& aplicativo);

} // namespace report
