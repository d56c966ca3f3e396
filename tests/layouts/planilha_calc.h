#pragma once
// A workbook opened by a real spreadsheet: LibreOffice Calc, headless,
// converts every sheet to CSV with each cell's text as the sheet shows it in
// Brazilian Portuguese.
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace layouttest {

using LinhasPlanilha = std::vector<QStringList>;

using PlanilhasLidas = QMap<QString, LinhasPlanilha>;

// The sheets of each workbook by name, each as its rows of cells; one start
// of Calc for them all. Empty, with the reason in `erro`, when Calc is missing
// or fails.
std::vector<PlanilhasLidas> AbreNoCalc(const QStringList& arquivos, QString* erro);
PlanilhasLidas AbreNoCalc(const QString& xlsx, QString* erro);

// `arquivo` converted by Calc (same profile) to `conversao` ("pdf",
// "xlsx"), read with the import filter `entrada` when given; the converted
// file's bytes. Empty, with the reason in `erro`, on failure.
QByteArray ConverteNoCalc(const QString& arquivo, const QString& conversao, const QString& entrada,
                          QString* erro);

// A member of a zip archive (a workbook's XML).
QByteArray MembroDoZip(const QString& arquivo, const QString& membro);

} // namespace layouttest
