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
    // The number format of a cell (a percentage's as a percent), bold on
    // total and heading rows.
    lxw_format* numero(const CelulaExportada& c, bool emNegrito);

private:
    lxw_workbook* w_;
    lxw_format* negrito_;
    lxw_format* titulo_;
    lxw_format* legenda_;
    lxw_format* vermelho_;
    QHash<QString, lxw_format*> cache_;
};

} // namespace report
