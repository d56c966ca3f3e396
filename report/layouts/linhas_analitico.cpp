/*
 * Helpers that add the analytic reports' total captions and detail fields to a band.
 */
#include "linhas_analitico.h"

namespace report {

rpt::Label& RotuloTotal(rpt::Band& b, const QString& nome, double topo, const QString& texto,
                        double pontos) {
    auto& l = b.add<rpt::Label>(nome, QRectF(0, topo, 51, kLinha), texto);
    l.font = rpt::arial(pontos, true);
    return l;
}

std::vector<rpt::DBText*> LinhaDetalhe(rpt::Band& b, const rpt::ColumnGrid& g,
                                       const QString& prefixo, double pontos,
                                       double pontosDescricao, const QStringList& semColunas) {
    std::vector<rpt::GridCell> cs;
    for (const rpt::GridColumn& c : g.columns())
        if (!semColunas.contains(c.field))
            cs.push_back({c.field});
    // Fields follow grid order, so campos[0] and campos[1] are the code and description only while
    // those are the first two columns and neither is excluded. Each field sits 0.2 mm below the
    // top and is 3.3 mm tall.
    auto campos = g.addRow(b, 0.2, kLinha - 0.4, nullptr, rpt::arial(pontos), prefixo, cs);
    campos[0]->font = rpt::arial(5);
    campos[1]->font = rpt::arial(pontosDescricao);
    campos[1]->align = rpt::Align::Left;
    campos[1]->wordWrap = true;
    return campos;
}

// Linear search by field name; the first match wins.
rpt::DBText* Campo(const std::vector<rpt::DBText*>& campos, const char* campo) {
    for (rpt::DBText* c : campos)
        if (c->field == QLatin1String(campo))
            return c;
    return nullptr;
}

} // namespace report
