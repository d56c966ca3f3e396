// ppReportDevAnalitico: the returns-only report printed when the period has no
// sales, over Q_Devolucoes, grouped by return type.
#include "cabecalho_analitico.h"
#include "grade_analitica.h"
#include "layout_analitico.h"
#include "linhas_analitico.h"
#include "somas_devolucao.h"

namespace report {

namespace {

using rpt::arial;
using Calc = rpt::Variable::Calc;

constexpr double kLinhaTitulo = 2.9;

} // namespace

// Builds ppReportDevAnalitico over ppBDEPipeline3 with one group on DESCRICAO_TIPO. Assigning a
// new unique_ptr releases any report an earlier call built. The layout is page header and footer,
// the type header and footer, the detail rows and the summary.
void LayoutAnalitico::montaRelatorioDevolucao() {
    ppReportDevAnalitico = std::make_unique<rpt::Report>(QStringLiteral("ppReportDevAnalitico"));
    rpt::Report& r = *ppReportDevAnalitico;
    r.page = rpt::PageSetup::a4Landscape();
    r.pipeline = &ppBDEPipeline3;
    r.beforePrint = [this](rpt::Report& s) { ppReportDevAnaliticoBeforePrint(s); };
    const rpt::ColumnGrid& g = GradeDevolucaoAnalitica();

    // The shaded bar starts at kAlturaCabecalho + 0.8 and is 4.2 high, so it ends 5.0 below the
    // shared header. The extra 5.5 leaves 0.5 under it.
    rpt::Band& cabecalho = r.pageHeader(kAlturaCabecalho + 5.5, QStringLiteral("ppHeaderBand4"));
    MontaCabecalho(cabecalho, kCabecalhoDevolucao);
    BarraSombreada(cabecalho, QStringLiteral("ppLabelDevolucoesDev"), kAlturaCabecalho + 0.8, 4.2,
                   QStringLiteral("Devoluções / Bonificações"), 8);
    MontaRodape(r.pageFooter(kAlturaRodape, QStringLiteral("ppFooterBand4")), kCabecalhoDevolucao);

    rpt::Group& tipo =
        r.addGroup(QStringLiteral("ppGroup8"), QStringLiteral("DESCRICAO_TIPO"),
                   QStringLiteral("ppGroupHeaderBand8"), QStringLiteral("ppGroupFooterBand8"));
    // Repeats the captions and the type bar on each page that a type continues onto.
    tipo.reprintHeaderOnNewPage = true;
    rpt::Band& cabecalhoTipo = tipo.header();
    // There are three caption lines from 0.5, each 2.9 high, then a 0.8 gap. The type bar starts
    // at 0.5 + 8.7 + 0.8 = 10.0 and ends at 13.8, inside the band height of 14.0.
    cabecalhoTipo.height = 0.5 + 3 * kLinhaTitulo + 0.8 + 4;
    g.addCaptions(cabecalhoTipo, 0.5, 3, kLinhaTitulo, arial(7, true), QStringLiteral("cap."));
    // The tax and expense captions are smaller.
    for (const auto& c : cabecalhoTipo.components()) {
        static const QStringList menores{"cap.ICMS", "cap.PIS_COFINS", "cap.STIPI",
                                         "cap.DESPESAS_ACESSORIAS"};
        if (auto* l = dynamic_cast<rpt::Label*>(c.get()))
            for (const QString& m : menores)
                if (l->name().startsWith(m))
                    l->font = arial(6, true);
    }
    auto& barra = cabecalhoTipo.add<rpt::DBText>(
        QStringLiteral("ppDBTextTipoDev"), QRectF(0, 0.5 + 3 * kLinhaTitulo + 0.8, 284.3, 3.8),
        nullptr, QStringLiteral("DESCRICAO_TIPO"));
    barra.font = arial(7, true);
    barra.background = QColor(0xe8, 0xe8, 0xe8);

    rpt::Band& detalhe = r.detail(kLinha, QStringLiteral("ppDetailBand7"));
    LinhaDetalhe(detalhe, g, QString(), 7, 6);

    // Starts from the shared return sums. PESO_MEDIO is averaged rather than summed, and
    // CUSTO_TOTAL takes the aggregate's default calculation.
    std::vector<rpt::GridAggregate> somas = SomasDevolucao();
    somas.push_back({QStringLiteral("PESO_MEDIO"), QStringLiteral("PESO_MEDIO"), Calc::Average});
    somas.push_back({QStringLiteral("CUSTO_TOTAL"), QStringLiteral("CUSTO_TOTAL")});
    rpt::Band& rodape = tipo.footer();
    rodape.height = kLinha + 0.6;
    rodape.beforePrint = [this](rpt::Band& b) { ppGroupFooterBand8BeforePrint(b); };
    auto& rotulo =
        rodape.add<rpt::Label>(QStringLiteral("ppLabel519"), QRectF(10.3, 0.3, 40, kLinha),
                               QStringLiteral("Total Tipo Devolução"));
    rotulo.font = arial(7, true);
    // Given the tipo group, where the summary below passes nullptr.
    g.addAggregates(rodape, 0.3, kLinha - 0.4, arial(7), QStringLiteral("tipo."), &tipo, somas);
    // The type's net unit value is the same on each of its rows: the last
    // row's, not a sum of it.
    g.addRow(rodape, 0.3, kLinha - 0.4, nullptr, arial(7), QStringLiteral("tipo."),
             {{"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_TIPO"}});

    // The rule sits at 0.2 and the values at 0.6 with height kLinha - 0.4, so they end at kLinha +
    // 0.2, inside kLinha + 1.
    rpt::Band& sumario = r.summary(kLinha + 1, QStringLiteral("ppSummaryBand7"));
    sumario.add<rpt::Line>(QStringLiteral("ppLineTotalDev"), QRectF(0, 0.2, 284.3, 0.3));
    auto& total = sumario.add<rpt::Label>(QStringLiteral("ppLabelTotalDevAnalitico"),
                                          QRectF(0, 0.6, 51, kLinha),
                                          QStringLiteral("Total Devoluções/Bonificações"));
    total.font = arial(7, true);
    // Two decimals for the sums. PESO uses three decimals, and PESO_MEDIO keeps the column's own
    // format.
    const QString f2 = QStringLiteral("#,##0.00");
    g.addAggregates(sumario, 0.6, kLinha - 0.4, arial(7), QStringLiteral("total."), nullptr,
                    {{"QUANTIDADE", "QUANTIDADE", Calc::Sum, f2},
                     {"PESO", "PESO", Calc::Sum, QStringLiteral("#,###0.000")},
                     {"PESO_MEDIO", "PESO_MEDIO", Calc::Average},
                     {"VENDA_BRUTA", "VENDA_BRUTA", Calc::Sum, f2},
                     {"FRETE", "FRETE", Calc::Sum, f2},
                     {"COMISSAO", "COMISSAO", Calc::Sum, f2},
                     {"ICMS", "ICMS", Calc::Sum, f2},
                     {"PIS_COFINS", "PIS_COFINS", Calc::Sum, f2},
                     {"STIPI", "STIPI", Calc::Sum, f2},
                     {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS", Calc::Sum, f2},
                     {"TOTAL_VENDA_LIQUIDA", "VENDA_LIQUIDA", Calc::Sum, f2},
                     {"CUSTO_TOTAL", "CUSTO_TOTAL", Calc::Sum, f2}});
    // The unit value of the total, not its net a second time.
    g.addRow(sumario, 0.6, kLinha - 0.4, nullptr, arial(7), QStringLiteral("total."),
             {{QStringLiteral("VENDA_LIQUIDA1"), QStringLiteral("PRECO_MEDIO_GERAL"), f2}});
}

} // namespace report
