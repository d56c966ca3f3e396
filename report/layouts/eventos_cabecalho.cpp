/*
 * Sets a report's header controls before printing, each found by name: the category and
 * value-option check boxes from the filters, the company logo, and a return-type footer's caption.
 */
#include "eventos_cabecalho.h"

#include "report/report.h"
#include "rotinas_banco.h"

namespace report {

namespace {

void marca(rpt::Report& r, const char* nome, bool marcada) {
    r.require<rpt::CheckBox>(QString::fromLatin1(nome)).checked = marcada;
}

} // namespace

void MarcaCategorias(rpt::Report& r, CategoriaVenda categoria, const char* vendas,
                     const char* transferencia) {
    switch (categoria) {
    case CategoriaVenda::SomenteVendas:
        marca(r, vendas, true);
        marca(r, transferencia, false);
        break;
    case CategoriaVenda::Transferencias:
        marca(r, vendas, false);
        marca(r, transferencia, true);
        break;
    case CategoriaVenda::VendasETransferencias:
        marca(r, vendas, true);
        marca(r, transferencia, true);
        break;
    }
}

void MarcaOpcoes(rpt::Report& r, const Filtros& f, const char* gerencial, const char* comercial,
                 const char* icms) {
    // At most one of the two value boxes is checked; with any other option both end unchecked.
    marca(r, gerencial, f.opcaoValor == OpcaoValor::Gerencial);
    marca(r, comercial, f.opcaoValor == OpcaoValor::Comercial);
    marca(r, icms, f.apurarIcms);
}

void CarregaLogotipo(db::Database& base, rpt::Report& relatorio, const char* imagem) {
    auto* logo = &relatorio.require<rpt::Image>(QString::fromLatin1(imagem));
    // A hidden image is never loaded.
    if (!logo->visible || logo->tag != 0)
        return;
    // The image is flagged before loading, so a failed load is not tried again on a later print.
    logo->tag = 1;
    try {
        logo->picture = LogotipoEmpresa(base);
    } catch (...) {
        // the report prints without it
    }
}

void LegendaTipo(rpt::Report& relatorio, const char* rotulo, const QString& tipo) {
    // A type "X" gives the caption "Total X:".
    relatorio.require<rpt::Label>(QString::fromLatin1(rotulo)).caption =
        QStringLiteral("Total ") + tipo + QStringLiteral(":");
}

} // namespace report
