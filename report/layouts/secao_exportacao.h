#pragma once
// What a layout gives the exports: which sheet each printed band's rows go to,
// in which columns, and how deep they sit in the outline.
#include "report/column_grid.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace report {

// A band of the report whose printings become rows of a sheet.
struct BandaExportada {
    const char* banda;
    int nivel = 0; // outline level: 0 outermost; inner rows fold into the total below them
    // The components (of this band or printed before it) whose texts, joined,
    // make one heading row for each printing (a day, a break, a return type).
    // Empty: each line of figures the band prints in the grid's columns is a
    // row, captioned by the texts printed on that line outside the grid.
    QStringList titulo = {};
};

// One sheet: the grid its columns come from and the bands that fill it.
struct SecaoExportacao {
    QString planilha; // at most 31 characters, none of []:*?/\ .
    const rpt::ColumnGrid* grade = nullptr;
    std::vector<BandaExportada> bandas;
    QStringList semColunas = {}; // grid columns this sheet never fills
};

} // namespace report
