#pragma once
// The cell formats of a workbook, each made once: the captions', the
// headings', and one per number format and weight.
#include "tabela_exportada.h"

#include <QHash>
#include <QString>
#include <xlsxwriter.h>

namespace report {

class Formatos {
public:
    explicit Formatos(lxw_workbook* w);
    lxw_format* negrito() const { return negrito_; }
    lxw_format* titulo() const { return titulo_; }
    lxw_format* legenda() const { return legenda_; }
    lxw_format* vermelho() const { return vermelho_; }
    lxw_format* data() const { return data_; } // dd/mm/yyyy
    // The number format of a cell (a percentage's as a percent), bold on
    // total and heading rows.
    lxw_format* numero(const CelulaExportada& c, bool emNegrito);
    // What the cell holds (ValorDaCelula), its pattern read once per workbook.
    double valor(const CelulaExportada& c);

private:
    lxw_workbook* w_;
    lxw_format* negrito_;
    lxw_format* titulo_;
    lxw_format* legenda_;
    lxw_format* vermelho_;
    lxw_format* data_;
    // A workbook has tens of thousands of cells and a handful of patterns:
    // each pattern is read once, by the report's pattern and by the format it
    // gives.
    QHash<QString, lxw_format*> porPadrao_;
    QHash<QString, lxw_format*> porFormato_;
    QHash<QString, int> casas_;
};

} // namespace report
