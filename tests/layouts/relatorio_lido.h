#pragma once
// A generated report read as its reader sees it: each printed line of a page
// as the texts on it from left to right, joined by " | ".
#include "base_relatorio.h"
#include "report/document.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace layouttest {

// Every line of every page, pages apart by "--"; texts whose tops lie within
// 0.8 mm of each other share a line (a 7 pt caption beside 6 pt values).
QStringList Linhas(const rpt::Document& doc);

// The lines that start with `inicio`, in order.
QStringList LinhasQueComecam(const QStringList& linhas, const QString& inicio);

// The lines that start with any of `inicios`, in order.
QStringList Comecam(const QStringList& linhas, const QStringList& inicios);

// For each page that prints a line matching `detalhe`, the lines printed above
// the first such line (the page header and whatever the page repeats), and
// that line last.
QList<QStringList> AcimaDoPrimeiroDetalhe(const QStringList& linhas,
                                          const QRegularExpression& detalhe);

// The check boxes of the first page by name, true when ticked.
QMap<QString, bool> Caixas(const rpt::Document& doc);

// The pages written as PDF and read back by pdftotext (-layout); pages apart
// by form feeds.
QString TextoDoPdf(const rpt::Document& doc);

// The GUI application the layout needs for its font metrics, with the
// library's regional settings.
void IniciaAplicacao();

// The layout tests' fixture: the SQL tests' database, with the application
// started first.
class BaseLayouts : public sqltest::BaseRelatorio {
protected:
    static void SetUpTestSuite() {
        IniciaAplicacao();
        sqltest::BaseRelatorio::SetUpTestSuite();
    }
};

} // namespace layouttest
