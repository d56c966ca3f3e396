// PPR_ResultadoVenda: page header, billing day and break groups, product lines,
// break totals, day totals with the day's returns (ppSubReportDevolucao) and
// net, and the period totals with the product summary (ppSubResumoProduto).
#include "cabecalho_analitico.h"
#include "grade_analitica.h"
#include "layout_analitico.h"
#include "linhas_analitico.h"
#include "somas_devolucao.h"

namespace report {

namespace {

using rpt::arial;
using rpt::GridAggregate;
using rpt::GridCell;
using Calc = rpt::Variable::Calc;

constexpr double kLinhaTitulo = 2.5; // a line of column captions

// Turns column/field pairs, given as Latin-1 text, into grid cells in the order listed. The other
// members of GridCell keep their defaults.
std::vector<GridCell> celulas(std::initializer_list<std::pair<const char*, const char*>> pares) {
    std::vector<GridCell> out;
    for (const auto& [coluna, campo] : pares)
        out.push_back({QString::fromLatin1(coluna), QString::fromLatin1(campo)});
    return out;
}

} // namespace

// Builds PPR_ResultadoVenda over vendas_. The day's returns come from ppBDEPipeline3 through the
// subreport in the day footer, and the period summary is filled by montaResumoPeriodo.
void LayoutAnalitico::montaRelatorioVenda() {
    PPR_ResultadoVenda = std::make_unique<rpt::Report>(QStringLiteral("PPR_ResultadoVenda"));
    rpt::Report& r = *PPR_ResultadoVenda;
    r.page = rpt::PageSetup::a4Landscape();
    r.pipeline = vendas_;
    // The page totals are patched in after one pass; a second pass would lay
    // out the same pages again and re-run every band event.
    r.passes = 1;
    // Beside the thumbnails, the days and breaks the PDF's bookmarks hold;
    // without day bars the day group carries no day worth a node.
    r.showOutline = contexto_.filtros.agruparFaturamento;
    r.beforePrint = [this](rpt::Report& s) { PPR_ResultadoVendaBeforePrint(s); };
    const rpt::ColumnGrid& g = GradeVendaAnalitica();

    rpt::Band& cabecalho = r.pageHeader(kAlturaCabecalho, QStringLiteral("ppHeaderBand1"));
    MontaCabecalho(cabecalho, kCabecalhoVenda);
    cabecalho.beforePrint = [this](rpt::Band& b) { ppHeaderBand1BeforePrint(b); };
    MontaRodape(r.pageFooter(kAlturaRodape, QStringLiteral("ppFooterBand1")), kCabecalhoVenda);

    // Billing day, then break.
    rpt::Group& dia =
        r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("DATA_FATURAMENTO"),
                   QStringLiteral("ppGroupHeaderBand2"), QStringLiteral("ppGroupFooterBand2"));
    // Day and break headers both repeat on each new page, so a continued page still shows its date
    // and its break bar.
    dia.reprintHeaderOnNewPage = true;
    rpt::Band& cabecalhoDia = dia.header();
    cabecalhoDia.height = 5.5;
    BarraSombreada(cabecalhoDia, QStringLiteral("ppLabelDataFaturamento"), 0.5, 4.2,
                   QStringLiteral("Data Faturamento:"), 8);
    // The date is placed at x = 30 on the same 0.5 top and 4.2 height as the "Data Faturamento:"
    // bar, so it reads as the bar's value.
    auto& data = cabecalhoDia.add<rpt::DBText>(QStringLiteral("ppDBTextDataFaturamento"),
                                               QRectF(30, 0.5, 40, 4.2), nullptr,
                                               QStringLiteral("DATA_FATURAMENTO"));
    data.font = arial(8, true);

    rpt::Group& quebra =
        r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("CODIGO_QUEBRA"),
                   QStringLiteral("ppGroupHeaderBand1"), QStringLiteral("ppGroupFooterBand1"));
    quebra.reprintHeaderOnNewPage = true;
    // The outline names the client, state, CFOP or agent, not its code alone.
    quebra.outlineField = QStringLiteral("DESCRICAO_GRUPO_QUEBRA");
    rpt::Band& cabecalhoQuebra = quebra.header();
    // The break bar spans 0.3 to 4.5. The captions then take 4.7 to 4.7 + 3 * 2.5 = 12.2, which
    // leaves 0.8 below them in a band of 13.0.
    cabecalhoQuebra.height = 4.7 + 3 * kLinhaTitulo + 0.8;
    auto& barra = cabecalhoQuebra.add<rpt::DBText>(QStringLiteral("ppDBTextQuebra"),
                                                   QRectF(0, 0.3, 284.3, 4.2), nullptr,
                                                   QStringLiteral("DESCRICAO_GRUPO_QUEBRA"));
    barra.font = arial(8, true);
    barra.background = QColor(0xd9, 0xd9, 0xd9);
    g.addCaptions(cabecalhoQuebra, 4.7, 3, kLinhaTitulo, arial(6, true), QStringLiteral("cap."));

    rpt::Band& detalhe = r.detail(kLinha, QStringLiteral("ppDetailBand1"));
    LinhaDetalhe(detalhe, g, QString(), 6, 5);

    // Break totals: the group's last row carries them.
    rpt::Band& rodapeQuebra = quebra.footer();
    rodapeQuebra.height = kLinha + 0.6;
    RotuloTotal(rodapeQuebra, QStringLiteral("ppLabelTotalQuebra"), 0.3, QStringLiteral("Total:"));
    // Plain fields with no aggregate. The footer prints after the break's last row, so these show
    // that row's _AGENTE values. The query therefore has to carry the break's totals on its rows.
    auto totaisQuebra =
        g.addRow(rodapeQuebra, 0.3, kLinha - 0.4, nullptr, arial(6), QString(),
                 celulas({{"QUANTIDADE", "QUANTIDADE_GERAL_AGENTE"},
                          {"PESO", "PESO_GERAL_AGENTE"},
                          {"PRECO", "PRECO_GERAL_AGENTE"},
                          {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL_AGENTE"},
                          {"VENDA_BRUTA", "VENDA_BRUTA_GERAL_AGENTE"},
                          {"FRETE", "FRETE_GERAL_AGENTE"},
                          {"COMISSAO", "COMISSAO_GERAL_AGENTE"},
                          {"ICMS", "ICMS_GERAL_AGENTE"},
                          {"PIS_COFINS", "PIS_COFINS_GERAL_AGENTE"},
                          {"STIPI", "STIPI_GERAL_AGENTE"},
                          {"DESCONTO", "DESCONTO_GERAL_AGENTE"},
                          {"DESPESAS_ACESSORIAS", "DESP_ACESSORIAS_GERAL_AGENTE"},
                          {"TOTAL_VENDA_LIQUIDA", "VENDA_LIQUIDA_AGENTE"},
                          {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNITARIO_AGENTE"},
                          {"CUSTO", "CUSTO_GERAL_AGENTE"},
                          {"LUCRO_UNITARIO", "LUCRO_UNITARIO_AGENTE"},
                          {"LUCRO_TOTAL", "APURACAO_GERAL_AGENTE"},
                          {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_AGENTE"}}));
    // The LUCRO_TOTAL cell of the break total uses the unit-profit format instead of the grid
    // column's.
    Campo(totaisQuebra, "APURACAO_GERAL_AGENTE")->format = rpt::DisplayFormat(kFmtLucroUnitario);

    // Day totals, the day's returns, and the day's net after them.
    rpt::Band& rodapeDia = dia.footer();
    // The nominal layout has totals at 0.3, returns at 4.5 to 8.5, the net line at 9.5 and its
    // share line at 9.5 + kLinha. dynamicHeight lets the band follow the subreport when it grows
    // past 18.
    rodapeDia.height = 18;
    rodapeDia.dynamicHeight = true;
    rodapeDia.beforePrint = [this](rpt::Band& b) { ppGroupFooterBand2BeforePrint(b); };
    RotuloTotal(rodapeDia, QStringLiteral("ppLabelTotalData"), 0.3, QStringLiteral("Total Data:"));
    auto totaisDia = g.addRow(rodapeDia, 0.3, kLinha - 0.4, nullptr, arial(6), QString(),
                              celulas({{"QUANTIDADE", "QUANTIDADE_GERAL_DATA"},
                                       {"PESO", "PESO_GERAL_DATA"},
                                       {"PRECO", "PRECO_GERAL_DATA"},
                                       {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL_DATA"},
                                       {"VENDA_BRUTA", "VENDA_BRUTA_GERAL_DATA"},
                                       {"FRETE", "FRETE_GERAL_DATA"},
                                       {"COMISSAO", "COMISSAO_GERAL_DATA"},
                                       {"ICMS", "ICMS_GERAL_DATA"},
                                       {"PIS_COFINS", "PIS_COFINS_GERAL_DATA"},
                                       {"STIPI", "STIPI_GERAL_DATA"},
                                       {"DESCONTO", "DESCONTO_GERAL_DATA"},
                                       {"DESPESAS_ACESSORIAS", "DESP_ACESSORIAS_GERAL_DATA"},
                                       {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_DATA"},
                                       {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_DATA"},
                                       {"CUSTO", "CUSTO_GERAL_DATA"},
                                       {"LUCRO_UNITARIO", "LUCRO_UNITARIO_DATA"},
                                       {"LUCRO_TOTAL", "LUCRO_TOTAL_DATA"},
                                       {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_DATA"}}));
    // Only the day's gross sale prints at 7 pt; the other day totals stay at 6 pt.
    Campo(totaisDia, "VENDA_BRUTA_GERAL_DATA")->font = arial(7);

    // The subreport occupies 4.5 to 8.5 nominally. Everything below it is tied to it through
    // shiftRelativeTo.
    auto& devolucoes = rodapeDia.add<rpt::SubReport>(QStringLiteral("ppSubReportDevolucao"),
                                                     QRectF(0, 4.5, 284.3, 4));
    montaSubReportDevolucao(devolucoes.report());

    // Placed after the returns, however many there are.
    auto& regua =
        rodapeDia.add<rpt::Line>(QStringLiteral("ppLineTotalLiquido"), QRectF(0, 9, 284.3, 0.3));
    // At nominal size, the rule sits 9 - 8.5 = 0.5 below the subreport's bottom and the net
    // caption 1.0 below. These gaps are kept wherever the returns end.
    regua.shiftRelativeTo = &devolucoes;
    auto& liquido = RotuloTotal(rodapeDia, QStringLiteral("ppLabelTotalLiquido"), 9.5,
                                QStringLiteral("Total Líquido:"));
    liquido.shiftRelativeTo = &devolucoes;
    // Ties each net-total variable to the grid column it prints under and to its display format.
    struct Variavel {
        const char* nome;
        const char* coluna;
        const char* formato;
    };
    // The column decides where each value prints, whatever the name says. For example,
    // vCustoTotalLiq prints under LUCRO_UNITARIO and vPesoMedioLiq under VENDA_LIQUIDA1. PRECO,
    // PRAZO_MEDIO and CUSTO get no entry, so those columns are blank on the net line.
    const Variavel variaveis[] = {
        {"vQtdeLiquida", "QUANTIDADE", kFmtQuantidade},
        {"vPesoLiquido", "PESO", kFmtValor},
        {"vVendaBrutaLiq", "VENDA_BRUTA", kFmtValor},
        {"vFreteLiquido", "FRETE", kFmtValor},
        {"vComissaoLiquida", "COMISSAO", kFmtValor},
        {"vIcmsLiquido", "ICMS", kFmtValor},
        {"vPisCofinsLiq", "PIS_COFINS", kFmtValor},
        {"vSTIPILiq", "STIPI", kFmtValor},
        {"vBonificacao", "DESCONTO", kFmtValor},
        {"vDespesasAcessorias", "DESPESAS_ACESSORIAS", kFmtValor},
        {"vVendaLiquida", "TOTAL_VENDA_LIQUIDA", kFmtValor},
        {"vPesoMedioLiq", "VENDA_LIQUIDA1", kFmtValor},
        {"vCustoTotalLiq", "LUCRO_UNITARIO", kFmtValor},
        {"vMargemContrib", "LUCRO_TOTAL", kFmtValor},
        {"vPercLucroAnalitico", "PERCENTUAL_LUCRO_TOTAL", kFmtPreco},
    };
    // Every net cell shares the caption's 9.5 top and shifts with the subreport along with it.
    for (const Variavel& v : variaveis)
        g.addVariable(rodapeDia, QString::fromLatin1(v.coluna), QString::fromLatin1(v.nome), 9.5,
                      kLinha - 0.4, arial(6), QString::fromLatin1(v.formato))
            .shiftRelativeTo = &devolucoes;
    // The one cell on the second net line: a percentage under LUCRO_TOTAL, one kLinha below the
    // net values.
    g.addVariable(rodapeDia, QStringLiteral("LUCRO_TOTAL"), QStringLiteral("vPercMargemContrib"),
                  9.5 + kLinha, kLinha - 0.4, arial(6), QString::fromLatin1(kFmtPercentual))
        .shiftRelativeTo = &devolucoes;

    // Starts at height 0 and grows with what montaResumoPeriodo places in it.
    rpt::Band& sumario = r.summary(0, QStringLiteral("ppSummaryBand1"));
    sumario.dynamicHeight = true;
    sumario.beforePrint = [this](rpt::Band& b) { ppSummaryBand1BeforePrint(b); };
    montaResumoPeriodo(sumario);
}

// Uses the sales grid rather than a returns grid, so the returns columns line up under the day's
// sales columns in the footer that holds this subreport.
void LayoutAnalitico::montaSubReportDevolucao(rpt::Report& sub) {
    sub.pipeline = &ppBDEPipeline3;
    const rpt::ColumnGrid& g = GradeVendaAnalitica();
    rpt::Band& titulo = sub.title(5, QStringLiteral("ppTitleBand1"));
    BarraSombreada(titulo, QStringLiteral("ppLabelDevolucoes"), 0.5, 4.2,
                   QStringLiteral("Devoluções / Bonificações"), 8);

    rpt::Group& tipo =
        sub.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("DESCRICAO_TIPO"),
                     QStringLiteral("ppGroupHeaderBand3"), QStringLiteral("ppGroupFooterBand3"));
    tipo.reprintHeaderOnNewPage = true;
    // Keeps return types out of the PDF bookmarks, which are left to the day and break groups.
    tipo.outline = false;
    rpt::Band& cabecalho = tipo.header();
    // Captions run from 0 to 7.5, then a 0.8 gap. The type bar starts at 8.3 and is 3.6 high,
    // ending at 11.9 inside 12.5.
    cabecalho.height = 3 * kLinhaTitulo + 0.8 + 4.2;
    // PRAZO_MEDIO and DESCONTO get neither a caption nor a detail field. PIS_COFINS is also left
    // out of addCaptions because it is replaced below.
    const QStringList semColunas{QStringLiteral("PRAZO_MEDIO"), QStringLiteral("DESCONTO")};
    g.addCaptions(cabecalho, 0, 3, kLinhaTitulo, arial(6, true), QStringLiteral("capDev."),
                  semColunas + QStringList{QStringLiteral("PIS_COFINS")});
    const rpt::GridColumn& pis = g.column(QStringLiteral("PIS_COFINS"));
    // This label sits on the third caption line (top 2 * 2.5 = 5.0). It is 1 wider on each side
    // than the column and centred, so "PIS/COFINS" fits on a single line.
    auto& pisCofins = cabecalho.add<rpt::Label>(
        QStringLiteral("capDev.PIS_COFINS"),
        QRectF(pis.left - 1, 2 * kLinhaTitulo, pis.width + 2, kLinhaTitulo),
        QStringLiteral("PIS/COFINS"));
    pisCofins.font = arial(6, true);
    pisCofins.align = rpt::Align::Center;
    auto& barraTipo = cabecalho.add<rpt::DBText>(QStringLiteral("ppDBTextTipo"),
                                                 QRectF(0, 3 * kLinhaTitulo + 0.8, 284.3, 3.6),
                                                 nullptr, QStringLiteral("DESCRICAO_TIPO"));
    barraTipo.font = arial(7, true);
    barraTipo.background = QColor(0xe8, 0xe8, 0xe8);

    rpt::Band& detalhe = sub.detail(kLinha, QStringLiteral("ppDetailBand2"));
    auto campos = LinhaDetalhe(detalhe, g, QStringLiteral("dev."), 6, 5, semColunas);
    // Returned quantities show two decimals in the detail rows.
    Campo(campos, "QUANTIDADE")->format = rpt::DisplayFormat(QStringLiteral("#,##0.00"));

    std::vector<GridAggregate> somas = SomasDevolucao();
    // Indexes 0 here and 1 at the summary depend on the order in which SomasDevolucao lists its
    // sums.
    somas[0].format = QStringLiteral("#,##0.00"); // the quantity
    somas.push_back({QStringLiteral("LUCRO_TOTAL"), QStringLiteral("LUCRO_TOTAL")});
    rpt::Band& rodape = tipo.footer();
    rodape.height = kLinha + 0.6;
    rodape.beforePrint = [this](rpt::Band& b) { ppGroupFooterBand3BeforePrint(b); };
    auto& rotulo = RotuloTotal(rodape, QStringLiteral("ppLabel91"), 0.3,
                               QStringLiteral("Total Tipo Devolução:"));
    // setLeft keeps the right edge, so the caption narrows from the left and still ends where
    // RotuloTotal placed it.
    rotulo.rect.setLeft(10.3);
    g.addAggregates(rodape, 0.3, kLinha - 0.4, arial(6), QStringLiteral("tipo."), &tipo, somas);
    // The type's unit values and share: its last row carries them.
    g.addRow(rodape, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("tipo."),
             celulas({{"VENDA_LIQUIDA1", "PRECO_MEDIO_TIPO"},
                      {"LUCRO_UNITARIO", "LUCRO_UNITARIO_TIPO"},
                      {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TIPO"}}));

    rpt::Band& sumario = sub.summary(kLinha + 0.6, QStringLiteral("ppSummaryBand2"));
    RotuloTotal(sumario, QStringLiteral("ppLabelTotalDevolucoes"), 0.3,
                QStringLiteral("Total Devoluções/Bonificações:"));
    // Works on a copy so the weight's three-decimal format applies only to the summary; the type
    // footer keeps its own list.
    auto somasGerais = somas;
    somasGerais[1].format = QStringLiteral("#,###0.000");
    g.addAggregates(sumario, 0.3, kLinha - 0.4, arial(6), QStringLiteral("devTotal."), nullptr,
                    somasGerais);
    g.addRow(sumario, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("devTotal."),
             celulas({{"VENDA_LIQUIDA1", "PRECO_MEDIO_GERAL"},
                      {"LUCRO_UNITARIO", "LUCRO_UNITARIO_GERAL"},
                      {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_GERAL"}}));
}

} // namespace report
