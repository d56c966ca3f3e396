#pragma once
// What a layout gives the exports: which sheet each printed band's rows go to,
// in which columns, and how deep they sit in the outline.
#include "report/column_grid.h"
#include "report/component.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace report {

// The printings of a band that prints around a sub-report come in parts: what
// stands above the sub-report, then what hangs below it (the components
// shifted relative to it). A sheet may take one part alone.
enum class Parte { Toda, Acima, Abaixo };

// The part a printed component belongs to.
inline Parte ParteDe(const rpt::Component& c) {
    for (const rpt::Component* a = c.shiftRelativeTo; a; a = a->shiftRelativeTo)
        if (a->kind() == rpt::Component::Kind::SubReport)
            return Parte::Abaixo;
    return Parte::Acima;
}

// A band of the report whose printings become rows of a sheet. A band may
// feed several sheets (a total closes its section's sheet and joins the
// period's totals).
struct BandaExportada {
    QString banda;
    int nivel = 0; // outline level: 0 outermost; inner rows fold into the total below them
    // The components (of this band or printed before it) whose texts, joined,
    // make one heading row for each printing (a day, a break, a return type).
    // Empty: each line of figures the band prints in the grid's columns is a
    // row, captioned by the texts printed on that line outside the grid.
    QStringList titulo = {};
    Parte parte = Parte::Toda;
};

// The sheet's caption of a grid column whose printed caption is empty or does
// not name its figure; `percentual` for a column of percentages printed
// without their sign.
struct LegendaPlanilha {
    QString campo;
    QString legenda;
    bool percentual = false;
};

// A figure the page prints in a column that names another (a total row that
// borrows it, a second line of percentages): a spreadsheet's caption row
// would claim it is that other figure, so the sheet gives it a column of its
// own, just after the one it borrows.
struct ColunaPropria {
    QString legenda;
    QString coluna; // the grid column it prints in
    // The components printing it; empty: every figure printed in `coluna` in
    // a percent format.
    QStringList componentes = {};
};

// A chart of the sheet's rows: one point per row where `valor` prints, named
// by the texts of `rotulo` (of that band or printed before it).
struct GraficoExportado {
    QString titulo;
    QString legendaPontos; // what a point is: "Dia", "Produto", "Cliente"
    QString valor;         // the component printing the point's net sale
    QString percentual;    // the component printing its margin %, on that row
    QStringList rotulo;
    int maiores = 0;    // 0: every point in printing order; N: the N of largest value
    bool datas = false; // the points are days, their labels dates "dd/MM/yyyy"
};

// One sheet: the grid its columns come from and the bands that fill it.
struct SecaoExportacao {
    QString planilha; // at most 31 characters, none of []:*?/\ .
    const rpt::ColumnGrid* grade = nullptr;
    std::vector<BandaExportada> bandas;
    QStringList semColunas = {}; // grid columns this sheet never fills
    std::vector<ColunaPropria> proprias = {};
    std::vector<LegendaPlanilha> legendas = {};
    std::optional<GraficoExportado> grafico = {};
};

} // namespace report
