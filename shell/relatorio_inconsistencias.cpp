/*
 * Builds the inconsistencies listing on a report object in code: the page setup, then a page
 * header, a detail band and a page footer, each filled with named elements. The detail band's text
 * fields read the pipeline's columns by field name. One table drives both the header captions and
 * the detail fields, so each caption sits directly above its value. The company and period labels
 * start with a placeholder "-" for a before-print handler to replace, which finds them by name.
 */
#include "relatorio_inconsistencias.h"

namespace {

struct ColunaRelatorio {
    const char* titulo;
    const char* campo;
    // Positions on the line, in millimetres from the left margin. The columns leave a 1 mm gap:
    // Empresa spans 0 to 14 and Data starts at 15.
    double x, largura; // mm
};

// The description takes what is left of the line and wraps within it.
const ColunaRelatorio kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 14}, {"Data", "DATA", 15, 18},
    {"Chave", "CHAVE", 34, 25},           {"Espécie", "ESPECIE", 60, 30},
    {"Documento", "DOCUMENTO", 91, 30},   {"Descrição", "DESCRICAO_ERRO", 122, 75.3},
};

// Draws a horizontal rule half a millimetre tall, across the given width, at height y.
void linha(rpt::Band& banda, const QString& nome, double y, double largura) {
    banda.add<rpt::Line>(nome, QRectF(0, y, largura, 0.5));
}

} // namespace

void MontaRelatorioInconsistencias(rpt::Report& relatorio, rpt::Pipeline& dados) {
    relatorio.page = rpt::PageSetup::a4Portrait();
    relatorio.page.bottom = 19.05;
    relatorio.pipeline = &dados;
    // Each full-width rule and the title use the page's printable width, so they follow the page
    // setup above.
    const double largura = relatorio.page.printableWidth();

    rpt::Band& cabecalho = relatorio.pageHeader(24, QStringLiteral("ppHeaderBand1"));
    auto& titulo =
        cabecalho.add<rpt::Label>(QStringLiteral("ppLabel1"), QRectF(0, 0, largura, 7),
                                  QStringLiteral("Relação Inconsistências Contabilização"));
    titulo.font = rpt::arial(14, true);
    titulo.align = rpt::Align::Right;
    linha(cabecalho, QStringLiteral("ppLine1"), 8, largura);
    const struct {
        const char *rotulo, *nome;
        double x;
    } campos[] = {{"Empresa:", "pplbEmpresa", 0}, {"Período:", "pplbPeriodo", 120}};
    for (const auto& c : campos) {
        auto& rotulo =
            cabecalho.add<rpt::Label>(QString::fromUtf8(c.nome) + "Rotulo",
                                      QRectF(c.x, 10, 16, 4.5), QString::fromUtf8(c.rotulo));
        rotulo.font = rpt::arial(9);
        auto& valor = cabecalho.add<rpt::Label>(
            QString::fromUtf8(c.nome), QRectF(c.x + 17, 10, 100, 4.5), QStringLiteral("-"));
        valor.font = rpt::arial(9, false, true);
    }
    linha(cabecalho, QStringLiteral("ppLine2"), 16, largura);
    rpt::Band& detalhe = relatorio.detail(4.5, QStringLiteral("ppDetailBand1"));
    for (const ColunaRelatorio& c : kColunas) {
        auto& legenda =
            cabecalho.add<rpt::Label>(QStringLiteral("ppLabel_") + c.campo,
                                      QRectF(c.x, 18, c.largura, 4), QString::fromUtf8(c.titulo));
        legenda.font = rpt::arial(8);
        auto& valor = detalhe.add<rpt::DBText>(QStringLiteral("ppDBText_") + c.campo,
                                               QRectF(c.x, 0.5, c.largura, 3.5), nullptr,
                                               QString::fromLatin1(c.campo));
        valor.font = rpt::arial(8);
        // Only the description wraps, which is what lets a long one make its detail line taller
        // than 4.5 mm.
        valor.wordWrap = QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO");
    }
    // Header elements stack from top to bottom inside the 24 mm band: title 0 to 7, rule at 8,
    // company and period 10 to 14.5, rule at 16, captions 18 to 22, rule at 23.
    linha(cabecalho, QStringLiteral("ppLine3"), 23, largura);

    rpt::Band& rodape = relatorio.pageFooter(8, QStringLiteral("ppFooterBand1"));
    linha(rodape, QStringLiteral("ppLine4"), 0, largura);
    auto& orbex = rodape.add<rpt::Label>(QStringLiteral("ppLabel8"), QRectF(0, 2, 80, 4.5),
                                         QStringLiteral("Orbex - Sistemas Corporativos - RB"));
    orbex.font = rpt::arial(9);
    auto& emissao = rodape.add<rpt::Label>(QStringLiteral("ppLabel9"), QRectF(110, 2, 15, 4.5),
                                           QStringLiteral("Emissão:"));
    emissao.font = rpt::arial(9);
    auto& data = rodape.add<rpt::SystemVariable>(
        QStringLiteral("ppSystemVariable1"), QRectF(125, 2, 25, 4.5),
        rpt::SystemVariable::What::PrintDate, QStringLiteral("dd/MM/yyyy"));
    data.font = rpt::arial(9);
    auto& pag = rodape.add<rpt::Label>(QStringLiteral("ppLabel10"), QRectF(165, 2, 10, 4.5),
                                       QStringLiteral("Pag.:"));
    pag.font = rpt::arial(9);
    auto& numero = rodape.add<rpt::SystemVariable>(QStringLiteral("ppSystemVariable2"),
                                                   QRectF(175, 2, 22.3, 4.5),
                                                   rpt::SystemVariable::What::PageNumber);
    numero.font = rpt::arial(9);
}
