/*
 * Builds the page-header band of the synthetic sales and returns-only reports. Every control name
 * gets its report's suffix, so the same layout can sit in several reports. Each builder draws the
 * common block, then the grid's captions between two full-width rules, and makes the band end 0.7
 * mm under the lower rule.
 */
#include "cabecalho_sintetico.h"

namespace report {

// The last field is the suffix that nome() appends to every control name this file creates.
const NomesCabecalho kCabecalhoSintetico{
    "ppImage2",
    "ppLabel130",
    "ppLabel876",
    "ppLabel875",
    "lblLinhaSintetico",
    "myCheckBoxVendasSintetico",
    "myCheckBoxTransferenciaSintetico",
    "cbValorGerencial3",
    "cbValorComercial3",
    "cbApurarICMS3",
    "Sint",
};
const NomesCabecalho kCabecalhoSinteticoCliente{
    "ppImage3",
    "ppLabel197",
    "ppLabel884",
    "ppLabel883",
    "lblLinhaSinteticoCliente",
    "myCheckBoxVendasSinteticoCli",
    "myCheckBoxTransferenciaSinteticoCli",
    "cbValorGerencial5",
    "cbValorComercial5",
    "cbApurarICMS5",
    "SintCli",
};
const NomesCabecalho kCabecalhoDevSintetico{
    "ppImage5",    "ppLabel607",  "ppLabel872",        "ppLabel871",        "lblLinhaDevSintetico",
    "myCheckBox4", "myCheckBox5", "cbValorGerencial2", "cbValorComercial2", "cbApurarICMS2",
    "DevSint",
};
const NomesCabecalho kCabecalhoDevSinteticoCliente{
    "ppImage6",
    "ppLabel685",
    "ppLabel880",
    "ppLabel879",
    "lblLinhaDevSinteticoCliente",
    "myCheckBox7",
    "myCheckBox8",
    "cbValorGerencial4",
    "cbValorComercial4",
    "cbApurarICMS4",
    "DevSintCli",
};

namespace {

// Length in mm of both rules drawn by regua().
constexpr double kLargura = 284.3;
constexpr double kTopoLegendas = 57.0; // below the filter block
// Rows of captions reserved between the rules, whatever the grid's captions use; it also fixes
// where the lower rule falls.
constexpr double kLinhasLegenda = 3;

QString nome(const char* base, const NomesCabecalho& n) {
    // For example "quadroVEN066" with the suffix "Sint" gives "quadroVEN066Sint".
    return QString::fromLatin1(base) + QString::fromLatin1(n.sufixo);
}

// The common block, with the program code on a borderless light-grey box.
void bloco(rpt::Band& b, const NomesCabecalho& n) {
    MontaCabecalho(b, n, rpt::Align::Right);
    // A missing control, or one that is not a shape, is skipped, leaving the block as
    // MontaCabecalho drew it.
    if (auto* quadro = dynamic_cast<rpt::Shape*>(b.find(nome("quadroVEN066", n)))) {
        quadro->fill = QColor(215, 215, 215);
        quadro->pen = QColor();
    }
}

rpt::Line& regua(rpt::Band& b, const QString& nome, double topo) {
    return b.add<rpt::Line>(nome, QRectF(0, topo, kLargura, 0.3));
}

// The captions between two rules; returns where the lower rule lies.
double legendas(rpt::Band& b, const NomesCabecalho& n, const rpt::ColumnGrid& g, double topo,
                double pontos) {
    // At 7 points a caption row is 2.94 mm, so the three rows span 8.82 mm.
    const double altura = pontos * 0.42; // a line of captions, mm
    regua(b, nome("linhaLegendas", n), topo);
    g.addCaptions(b, topo + 0.4, int(kLinhasLegenda), altura, rpt::arial(pontos, true),
                  nome("cap", n) + QLatin1Char('.'), {}, false);
    // This leaves 0.4 mm above and below the captions; with topo 57 and 7 points the lower rule
    // sits at 57 + 0.8 + 8.82 = 66.62 mm.
    const double baixo = topo + 0.8 + kLinhasLegenda * altura;
    regua(b, nome("linhaLegendasBaixo", n), baixo);
    return baixo;
}

} // namespace

rpt::Label& BarraDevolucoes(rpt::Band& banda, const QString& nome, double topo) {
    auto& barra =
        BarraSombreada(banda, nome, topo, 4.2, QStringLiteral("Devoluções / Bonificações"), 8);
    // Set after BarraSombreada returns, so this grey replaces whatever background it gave the bar.
    barra.background = QColor(192, 192, 192);
    return barra;
}

double MontaCabecalhoVendaSintetico(rpt::Band& b, const NomesCabecalho& n, const rpt::ColumnGrid& g,
                                    double pontos) {
    bloco(b, n);
    // Where the run's caption stands (the fifth line of the filter block).
    auto& linha = b.add<rpt::DBText>(nome("dbP_LINHA", n), QRectF(23, 28 + 4 * 3.6, 105, 3.6),
                                     nullptr, QStringLiteral("P_LINHA"));
    linha.font = rpt::arial(7, true);
    // Hidden, so it never prints; its top, 28 + 4 × 3.6 = 42.4 mm, is the fifth 3.6 mm row of the
    // block.
    linha.visible = false;
    const double baixo = legendas(b, n, g, kTopoLegendas, pontos);
    // With 7-point captions the band is 66.62 + 0.7 = 67.32 mm tall.
    b.height = baixo + 0.7;
    return b.height;
}

double MontaCabecalhoDevolucaoSintetico(rpt::Band& b, const NomesCabecalho& n,
                                        const rpt::ColumnGrid& g) {
    bloco(b, n);
    // The 4.2 mm bar ends at 61.2 mm, so the upper rule at 61.6 mm leaves a 0.4 mm gap.
    BarraDevolucoes(b, nome("ppLabelDevolucoes", n), kTopoLegendas);
    const double baixo = legendas(b, n, g, kTopoLegendas + 4.6, 7);
    // The captions are always 7 points here, giving a lower rule at 71.22 mm and a band 71.92 mm
    // tall.
    b.height = baixo + 0.7;
    return b.height;
}

} // namespace report
