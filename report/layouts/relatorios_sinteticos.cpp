/*
 * Builds the two synthetic reports, by client or by product as d.agrupamento selects:
 * MontaVendaSintetica over the sales pipeline and MontaDevolucaoSintetica over the returns
 * pipeline. The sales report prints detail rows, client totals when grouped by client, and a
 * general total read from the sales query's fields. Below that it adds a returns subreport from
 * montaSubRelatorio and a net-total line. The net-total line is made of variables named by
 * d.liquido and placed by kPosicoesLiquido, and they shift with the subreport. The helpers in the
 * anonymous namespace set the common captions, detail rows and bars, and component names are built
 * from d's strings or the returns header's suffix.
 */
#include "relatorios_sinteticos.h"

#include "somas_devolucao.h"

namespace report {

namespace {

using rpt::arial;
using rpt::GridAggregate;
using rpt::GridCell;
using Calc = rpt::Variable::Calc;

// The full width of every bar, rule and subreport in these layouts.
constexpr double kLargura = 284.3;
constexpr double kLinha = 3.7;         // a line of values
// Three caption lines take 3 * 2.52 = 7.56.
constexpr double kLinhaLegenda = 2.52; // a line of 6 pt captions
const QColor kCinzaClaro(230, 230, 230);

struct Par {
    const char* coluna;
    const char* campo;
};

// Turns column/field pairs, given as Latin-1 text, into grid cells in the order listed. The other
// members of GridCell keep their defaults.
std::vector<GridCell> celulas(std::initializer_list<Par> pares) {
    std::vector<GridCell> out;
    for (const Par& p : pares)
        out.push_back({QString::fromLatin1(p.coluna), QString::fromLatin1(p.campo)});
    return out;
}

// A cell with a format of its own.
GridCell celula(const char* coluna, const char* campo, const char* formato) {
    return {QString::fromLatin1(coluna), QString::fromLatin1(campo), QString::fromLatin1(formato)};
}

// A bold caption one value line high, at 7 pt unless given otherwise.
rpt::Label& rotulo(rpt::Band& b, const QString& nome, double x, double topo, double largura,
                   const QString& texto, double pontos = 7) {
    auto& l = b.add<rpt::Label>(nome, QRectF(x, topo, largura, kLinha), texto);
    l.font = arial(pontos, true);
    return l;
}

// A total line's caption, ending where the quantity column starts.
rpt::Label& rotuloTotal(rpt::Band& b, const rpt::ColumnGrid& g, const QString& nome, double topo,
                        const QString& texto) {
    // The width is the QUANTIDADE column's left edge less 0.5. If that column started at 60, the
    // caption would span 0 to 59.5, and right alignment puts its text against the numbers.
    auto& l = rotulo(b, nome, 0, topo, g.column(QStringLiteral("QUANTIDADE")).left - 0.5, texto);
    l.align = rpt::Align::Right;
    return l;
}

// The detail fields: the description smaller and wrapping within its column;
// the code as large as the values and right-aligned by product, smaller and
// left-aligned by client.
std::vector<rpt::DBText*> linhaDetalhe(rpt::Band& b, const rpt::ColumnGrid& g, Agrupamento a,
                                       const QString& prefixo, const QStringList& semColunas,
                                       double pontos) {
    // One cell per grid column, in grid order, skipping the columns named in semColunas. Each cell
    // reads the field named like its column.
    std::vector<GridCell> cs;
    for (const rpt::GridColumn& c : g.columns())
        if (!semColunas.contains(c.field))
            cs.push_back({c.field});
    // campos[0] and campos[1] are taken as the code and the description. semColunas must therefore
    // never drop either of the grid's first two columns.
    auto campos = g.addRow(b, 0.2, kLinha - 0.4, nullptr, arial(pontos), prefixo, cs);
    if (a == Agrupamento::Cliente) {
        campos[0]->font = arial(pontos - 1);
        campos[0]->align = rpt::Align::Left;
    } else {
        campos[0]->font = arial(pontos);
    }
    campos[1]->font = arial(pontos - 1);
    campos[1]->align = rpt::Align::Left;
    campos[1]->wordWrap = true;
    return campos;
}

// The client group's bar: "Cliente:" and the client.
void barraCliente(rpt::Band& b, const QString& sufixo, double pontos, double altura) {
    auto& barra = b.add<rpt::Label>(QStringLiteral("lblCliente") + sufixo,
                                    QRectF(0, 0.3, kLargura, altura), QStringLiteral("Cliente:"));
    barra.font = arial(pontos, true);
    barra.background = kCinzaClaro;
    auto& cliente = b.add<rpt::DBText>(QStringLiteral("dbDESCRICAO_CLIENTE") + sufixo,
                                       QRectF(14, 0.3, 180, altura), nullptr,
                                       QStringLiteral("DESCRICAO_CLIENTE"));
    cliente.font = arial(pontos, true);
}

// The return type's bar.
void barraTipo(rpt::Band& b, const QString& nome, double pontos, double topo) {
    // The bar height follows the font size: 7 pt gives 7 * 0.42 + 0.8 = 3.74, and 8 pt gives 4.16.
    auto& tipo = b.add<rpt::DBText>(nome, QRectF(0, topo, kLargura, pontos * 0.42 + 0.8), nullptr,
                                    QStringLiteral("DESCRICAO_TIPO"));
    tipo.font = arial(pontos, true);
    tipo.background = kCinzaClaro;
}

// Where each net-total cell prints: its column, the second line for the
// shares, its format and whether it prints.
struct PosicaoLiquido {
    const char* coluna;
    bool segundaLinha;
    const char* formato;
    bool impressa;
};
// PRECO and the two shares under TOTAL_VENDA_LIQUIDA and APURACAO_UNITARIO are created but hidden.
// Every entry keeps its variable so the indexes stay aligned. Only the share under APURACAO prints
// on the second line.
constexpr std::array<PosicaoLiquido, kCelulasLiquido> kPosicoesLiquido{{
    {"QUANTIDADE", false, kFmtQuantidade, true},
    {"PESO", false, kFmtValor, true},
    {"PRECO", false, kFmtPreco, false},
    {"VENDA_BRUTA", false, kFmtValor, true},
    {"FRETE", false, kFmtValor, true},
    {"COMISSAO", false, kFmtValor, true},
    {"ICMS", false, kFmtValor, true},
    {"PIS_COFINS", false, kFmtValor, true},
    {"STIPI", false, kFmtValor, true},
    {"DESCONTO", false, kFmtValor, true},
    {"DESPESAS_ACESSORIAS", false, kFmtValor, true},
    {"TOTAL_VENDA_LIQUIDA", false, kFmtValor, true},
    {"TOTAL_VENDA_LIQUIDA", true, kFmtPercentual, false},
    {"VENDA_LIQUIDA1", false, kFmtValor, true},
    {"CUSTO", false, kFmtValor, true},
    {"APURACAO_UNITARIO", false, kFmtValor, true},
    {"APURACAO_UNITARIO", true, kFmtPercentual, false},
    {"APURACAO", false, kFmtValor, true},
    {"APURACAO", true, kFmtPercentual, true},
    {"PERCENTUAL_LUCRO", false, kFmtPreco, true},
}};

// The returns of the period under the general total, by type (and client).
void montaSubRelatorio(rpt::Report& sub, const DesenhoSintetico& d, rpt::Pipeline& devolucoes) {
    const bool porCliente = d.agrupamento == Agrupamento::Cliente;
    const rpt::ColumnGrid& g = GradeVendaSintetica(d.agrupamento);
    sub.pipeline = &devolucoes;

    // The title band holds the returns bar 0.5 from its top.
    rpt::Band& titulo = sub.title(5.0, QStringLiteral("ppTitleBandDev") + d.relatorioVendas);
    BarraDevolucoes(titulo, QStringLiteral("ppLabelDevolucoesSub"), 0.5);

    // The column captions and the type's bar start each type and each page the
    // type continues on.
    rpt::Group& tipo = sub.addGroup(
        QStringLiteral("ppGroupTipo") + d.relatorioVendas, QStringLiteral("DESCRICAO_TIPO"),
        QStringLiteral("ppGroupHeaderTipo") + d.relatorioVendas, QString::fromLatin1(d.rodapeTipo));
    tipo.reprintHeaderOnNewPage = true;
    rpt::Band& cabecalhoTipo = tipo.header();
    // DESCONTO is never captioned. By client, the PIS_COFINS caption is replaced by a centred
    // label 1 wider on each side, on the third caption line (top 0.3 + 2 * 2.52 = 5.34).
    QStringList semLegenda{QStringLiteral("DESCONTO")};
    if (porCliente)
        semLegenda << QStringLiteral("PIS_COFINS");
    g.addCaptions(cabecalhoTipo, 0.3, 3, kLinhaLegenda, arial(6, true), QStringLiteral("capDev."),
                  semLegenda, false);
    if (porCliente) {
        const rpt::GridColumn& pis = g.column(QStringLiteral("PIS_COFINS"));
        auto& l = cabecalhoTipo.add<rpt::Label>(
            QStringLiteral("capDev.PIS_COFINS"),
            QRectF(pis.left - 1, 0.3 + 2 * kLinhaLegenda, pis.width + 2, kLinhaLegenda),
            QStringLiteral("PIS/COFINS"));
        l.font = arial(6, true);
        l.align = rpt::Align::Center;
    }
    // baixo = 0.3 + 7.56 + 0.4 = 8.26. The type bar starts at 9.16 and is 3.74 high at 7 pt,
    // ending at 12.90 inside a header of 13.16.
    const double baixo = 0.3 + 3 * kLinhaLegenda + 0.4;
    cabecalhoTipo.add<rpt::Line>(QStringLiteral("linhaLegendasDev"),
                                 QRectF(0, baixo, kLargura, 0.3));
    barraTipo(cabecalhoTipo, QStringLiteral("dbTipoDev"), 7, baixo + 0.9);
    cabecalhoTipo.height = baixo + 0.9 + 4.0;

    rpt::Group* cliente = nullptr;
    // The client group exists only by client. Its header is 4.5 high, with caption and name at 0.3
    // and a rule at kLinha + 0.4 = 4.1.
    if (porCliente) {
        cliente = &sub.addGroup(
            QStringLiteral("ppGroupClienteDev"), QStringLiteral("DESCRICAO_CLIENTE"),
            QStringLiteral("ppGroupHeaderClienteDev"), QStringLiteral("ppGroupFooterClienteDev"));
        cliente->reprintHeaderOnNewPage = true;
        rpt::Band& h = cliente->header();
        h.height = kLinha + 0.8;
        rotulo(h, QStringLiteral("lblClienteDev"), 0, 0.3, 14, QStringLiteral("Cliente:"));
        auto& nome = h.add<rpt::DBText>(QStringLiteral("dbDESCRICAO_CLIENTEDev"),
                                        QRectF(14, 0.3, 180, kLinha), nullptr,
                                        QStringLiteral("DESCRICAO_CLIENTE"));
        nome.font = arial(7, true);
        h.add<rpt::Line>(QStringLiteral("linhaClienteDev"), QRectF(0, kLinha + 0.4, kLargura, 0.3));
    }

    // Returns rows print accessory expenses with three decimals in both reports.
    const char* despesas = "DESPESAS_ACESSORIAS";
    rpt::Band& detalhe = sub.detail(kLinha, QStringLiteral("ppDetailBandDev") + d.relatorioVendas);
    // The returns rows drop PRAZO_MEDIO and DESCONTO; every other grid column gets a field.
    auto campos = linhaDetalhe(detalhe, g, d.agrupamento, QStringLiteral("dev."),
                               {QStringLiteral("PRAZO_MEDIO"), QStringLiteral("DESCONTO")}, 6);
    for (rpt::DBText* c : campos)
        if (c->field == QLatin1String(despesas))
            c->format = rpt::DisplayFormat(QString::fromLatin1(kFmtValor));

    // The copied sum list gets the same format for the expense column. If no sum names that
    // column, the list stays as SomasDevolucao gave it.
    auto somasLinhas = SomasDevolucao();
    for (rpt::GridAggregate& a : somasLinhas)
        if (a.column == QLatin1String(despesas))
            a.format = QString::fromLatin1(kFmtValor);

    // By client, each client's sums are tied to its group. Its unit values, cost, profit and share
    // come from the _CLIENTE fields of the client's last row.
    if (cliente) {
        rpt::Band& f = cliente->footer();
        f.height = kLinha + 0.6;
        rotuloTotal(f, g, QStringLiteral("lblTotalClienteDev"), 0.3,
                    QStringLiteral("Total Cliente:"));
        g.addAggregates(f, 0.3, kLinha - 0.4, arial(6), QStringLiteral("devCli."), cliente,
                        somasLinhas);
        g.addRow(f, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("devCli."),
                 celulas({{"PRECO", "PRECO_CLIENTE"},
                          {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_CLIENTE"},
                          {"CUSTO", "CUSTO_TOTAL_CLIENTE"},
                          {"APURACAO_UNITARIO", "APURACAO_UNITARIO_CLIENTE"},
                          {"APURACAO", "APURACAO_CLIENTE"},
                          {"PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_CLIENTE"}}));
    }

    rpt::Band& rodape = tipo.footer();
    rodape.height = kLinha + 0.6;
    rotuloTotal(rodape, g, QString::fromLatin1(d.legendaTipo), 0.3,
                QStringLiteral("Total Tipo Devolução:"));
    // A copy, so the by-product APURACAO sum added below goes only into the type footer's list.
    auto somasTipo = somasLinhas;
    // By client the type's contribution is the query's; by product the sum.
    std::vector<GridCell> camposTipo =
        celulas({{"PRECO", "PRECO_DESC_TIPO"},
                 {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_TIPO"},
                 {"CUSTO", "CUSTO_TOTAL_DESC_TIPO"},
                 {"APURACAO_UNITARIO", "APURACAO_UNITARIO_DESC_TIPO"},
                 {"PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_TIPO"}});
    if (porCliente)
        camposTipo.push_back({QStringLiteral("APURACAO"), QStringLiteral("APURACAO_DESC_TIPO")});
    else
        somasTipo.push_back({QStringLiteral("APURACAO"), QStringLiteral("APURACAO")});
    g.addAggregates(rodape, 0.3, kLinha - 0.4, arial(6), QStringLiteral("tipo."), &tipo, somasTipo);
    g.addRow(rodape, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("tipo."), camposTipo);

    rpt::Band& sumario =
        sub.summary(kLinha + 0.6, QStringLiteral("ppSummaryBandDev") + d.relatorioVendas);
    rotuloTotal(sumario, g, QStringLiteral("lblTotalDevolucoes"), 0.3,
                QStringLiteral("Total Devoluções/Bonificações:"));
    // The general returns line reads the query's _GERAL fields rather than summing rows. It uses
    // the devTotal. prefix so its names differ from the type and client totals.
    std::vector<GridCell> gerais = celulas({{"QUANTIDADE", "QUANTIDADE_GERAL"},
                                            {"PESO", "PESO_GERAL"},
                                            {"PRECO", "PRECO_GERAL"},
                                            {"VENDA_BRUTA", "VENDA_BRUTA_GERAL"},
                                            {"FRETE", "FRETE_GERAL"},
                                            {"COMISSAO", "COMISSAO_GERAL"},
                                            {"ICMS", "ICMS_GERAL"},
                                            {"PIS_COFINS", "PIS_COFINS_GERAL"},
                                            {"STIPI", "STIPI_GERAL"},
                                            {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL"},
                                            {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_GERAL"},
                                            {"CUSTO", "CUSTO_TOTAL_GERAL1"},
                                            {"APURACAO_UNITARIO", "APURACAO_UNITARIO_GERAL"},
                                            {"APURACAO", "APURACAO_GERAL"},
                                            {"PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_GERAL"}});
    gerais.push_back(celula(despesas, "DESPESAS_ACESSORIAS_GERAL", kFmtValor));
    // By product, the DESCONTO column prints the query's BONIFICACAO field.
    if (!porCliente)
        gerais.push_back(celula("DESCONTO", "BONIFICACAO", kFmtPreco));
    g.addRow(sumario, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("devTotal."), gerais);
    if (porCliente) {
        // The returns by client carry no bonus column; the by-product returns'
        // is the constant 0, which prints whether or not that query was opened.
        g.addVariable(sumario, QStringLiteral("DESCONTO"), QStringLiteral("devTotal.BONIFICACAO"),
                      0.3, kLinha - 0.4, arial(6), QString::fromLatin1(kFmtPreco));
    }
}

} // namespace

// The caller owns the returned report. Both pipelines are stored by address, in the report and in
// its subreport, so they must outlive it.
std::unique_ptr<rpt::Report> MontaVendaSintetica(const DesenhoSintetico& d, rpt::Pipeline& vendas,
                                                 rpt::Pipeline& devolucoes) {
    const bool porCliente = d.agrupamento == Agrupamento::Cliente;
    const rpt::ColumnGrid& g = GradeVendaSintetica(d.agrupamento);
    auto relatorio = std::make_unique<rpt::Report>(QString::fromLatin1(d.relatorioVendas));
    rpt::Report& r = *relatorio;
    r.page = rpt::PageSetup::a4Landscape();
    r.pipeline = &vendas;
    // The page totals are patched in after one pass; a second pass would lay
    // out the same pages again and re-run every band event.
    r.passes = 1;
    r.allowPrintToFile = true;
    // Beside the thumbnails, the clients the PDF's bookmarks hold.
    r.showOutline = true;
    r.showThumbnails = true;

    // The header's captions use 7 pt by client and 6 pt by product.
    rpt::Band& cabecalho = r.pageHeader(0, QString::fromLatin1(d.bandaCabecalho));
    MontaCabecalhoVendaSintetico(cabecalho, *d.cabecalhoVendas, g, porCliente ? 7 : 6);
    MontaRodape(r.pageFooter(kAlturaRodape, QStringLiteral("ppFooterBand") + d.relatorioVendas),
                *d.cabecalhoVendas);

    // The general total's DESPESAS_ACESSORIAS cell reads the field that d names, and is added
    // apart from the other cells for that reason.
    const QString despesasGerais = QString::fromLatin1(d.despesasGerais);
    if (porCliente) {
        rpt::Group& cliente = r.addGroup(
            QStringLiteral("ppGroupCliente"), QStringLiteral("DESCRICAO_CLIENTE"),
            QStringLiteral("ppGroupHeaderCliente"), QStringLiteral("ppGroupFooterCliente"));
        cliente.reprintHeaderOnNewPage = true;
        // The client bar is drawn at 0.3 and is 4.2 high, ending at 4.5 inside a 5.0 header.
        cliente.header().height = 5.0;
        barraCliente(cliente.header(), QString(), 8, 4.2);
        rpt::Band& f = cliente.footer();
        // Two lines: values at 0.3 and shares at 0.3 + 3.7 = 4.0. That gives 2 * 3.7 + 0.6 = 8.0.
        f.height = 2 * kLinha + 0.6;
        rotuloTotal(f, g, QStringLiteral("lblTotalCliente"), 0.3, QStringLiteral("Total Cliente:"));
        g.addRow(f, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("cli."),
                 celulas({{"QUANTIDADE", "QUANTIDADE_CLIENTE"},
                          {"PESO", "PESO_CLIENTE"},
                          {"PRECO", "PRECO_CLIENTE"},
                          {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL_CLIENTE"},
                          {"VENDA_BRUTA", "VENDA_BRUTA_CLIENTE"},
                          {"FRETE", "FRETE_CLIENTE"},
                          {"COMISSAO", "COMISSAO_CLIENTE"},
                          {"ICMS", "ICMS_CLIENTE"},
                          {"PIS_COFINS", "PIS_COFINS_CLIENTE"},
                          {"STIPI", "STIPI_CLIENTE"},
                          {"DESCONTO", "DESCONTO_CLIENTE"},
                          {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS_CLIENTE"},
                          {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_CLIENTE"},
                          {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_CLIENTE"},
                          {"CUSTO", "CUSTO_CLIENTE"},
                          {"APURACAO_UNITARIO", "APURACAO_UNITARIO_CLIENTE"},
                          {"APURACAO", "APURACAO_CLIENTE"},
                          {"PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_CLIENTE"}}));
        auto partes =
            g.addRow(f, 0.3 + kLinha, kLinha - 0.4, nullptr, arial(6), QStringLiteral("cli."),
                     {celula("TOTAL_VENDA_LIQUIDA", "PERC_LIQUIDA_CLIENTE", kFmtPercentual),
                      celula("APURACAO_UNITARIO", "PORCENTAGEM_CUSTO_CLIENTE", kFmtPercentual),
                      celula("APURACAO", "PERC_MARGEM_CLIENTE", kFmtPercentual)});
        // The indexes follow the three cells just passed. Only PERC_MARGEM_CLIENTE, under
        // APURACAO, stays visible.
        partes[0]->visible = false;
        partes[1]->visible = false;
    }

    rpt::Band& detalhe = r.detail(kLinha, QStringLiteral("ppDetailBand") + d.relatorioVendas);
    // Every grid column prints, with no prefix on the field names.
    linhaDetalhe(detalhe, g, d.agrupamento, QString(), {}, 6);

    // The general total from the sales query's last row, the returns, and the
    // net total below them.
    rpt::Band& sumario = r.summary(0, QString::fromLatin1(d.sumario));
    sumario.dynamicHeight = true;
    rotuloTotal(sumario, g, QStringLiteral("lblTotalGeral"), 0.3, QStringLiteral("Total Geral:"));
    // VENDA_LIQUIDA1 reads VENDA_LIQUIDA_UNIT_GERAL by client and VENDA_LIQUIDA_GERAL by product.
    g.addRow(sumario, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("geral."),
             celulas({{"QUANTIDADE", "QUANTIDADE_GERAL"},
                      {"PESO", "PESO_GERAL"},
                      {"PRECO", "PRECO_GERAL"},
                      {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL"},
                      {"VENDA_BRUTA", "VENDA_BRUTA_GERAL"},
                      {"FRETE", "FRETE_GERAL"},
                      {"COMISSAO", "COMISSAO_GERAL"},
                      {"ICMS", "ICMS_GERAL"},
                      {"PIS_COFINS", "PIS_COFINS_GERAL"},
                      {"STIPI", "STIPI_GERAL"},
                      {"DESCONTO", "DESCONTO_GERAL"},
                      {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL"},
                      {"VENDA_LIQUIDA1",
                       porCliente ? "VENDA_LIQUIDA_UNIT_GERAL" : "VENDA_LIQUIDA_GERAL"},
                      {"CUSTO", "CUSTO_GERAL"},
                      {"APURACAO_UNITARIO", "APURACAO_UNITARIO_GERAL"},
                      {"APURACAO", "APURACAO_GERAL"},
                      {"PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_GERAL"}}));
    g.addRow(sumario, 0.3, kLinha - 0.4, nullptr, arial(6), QStringLiteral("geral."),
             {{QStringLiteral("DESPESAS_ACESSORIAS"), despesasGerais}});
    // The shares line sits one kLinha below the totals. It prints only PERC_MARGEM and only by
    // client; by product every share is created but hidden.
    std::vector<GridCell> percentuais{celula("TOTAL_VENDA_LIQUIDA", "PERC_LIQUIDA", kFmtPercentual),
                                      celula("APURACAO", "PERC_MARGEM", kFmtPercentual)};
    if (porCliente)
        percentuais.push_back(celula("APURACAO_UNITARIO", "PORCENTAGEM_CUSTO", kFmtPercentual));
    for (rpt::DBText* t : g.addRow(sumario, 0.3 + kLinha, kLinha - 0.4, nullptr, arial(6),
                                   QStringLiteral("geral."), percentuais))
        t->visible = porCliente && t->field == QLatin1String("PERC_MARGEM");

    // The two total lines end at 0.3 + 2 * 3.7 = 7.7. The returns start at 15, with a nominal
    // height of 4 ending at 19.
    auto& sub = sumario.add<rpt::SubReport>(QString::fromLatin1(d.subRelatorio),
                                            QRectF(0, 15, kLargura, 4));
    montaSubRelatorio(sub.report(), d, devolucoes);

    // Below the returns, however many there are.
    constexpr double topo = 19.5;
    auto& regua =
        sumario.add<rpt::Line>(QStringLiteral("linhaTotalLiquido"), QRectF(0, topo, kLargura, 0.3));
    regua.shiftRelativeTo = &sub;
    rotuloTotal(sumario, g, QStringLiteral("lblTotalLiquido"), topo + 0.5,
                QStringLiteral("Total Líquido:"))
        .shiftRelativeTo = &sub;
    // i indexes both kPosicoesLiquido and d.liquido. Hidden cells are still created and still
    // shift with the subreport.
    for (int i = 0; i < kCelulasLiquido; ++i) {
        const PosicaoLiquido& p = kPosicoesLiquido[i];
        rpt::Variable& v =
            g.addVariable(sumario, QString::fromLatin1(p.coluna), QString::fromLatin1(d.liquido[i]),
                          topo + 0.5 + (p.segundaLinha ? kLinha : 0), kLinha - 0.4, arial(6),
                          QString::fromLatin1(p.formato));
        v.visible = p.impressa;
        v.shiftRelativeTo = &sub;
    }
    return relatorio;
}

// A standalone returns report over devolucoes, using the returns grid. The caller owns it, and
// devolucoes must outlive it.
std::unique_ptr<rpt::Report> MontaDevolucaoSintetica(const DesenhoSintetico& d,
                                                     rpt::Pipeline& devolucoes) {
    const bool porCliente = d.agrupamento == Agrupamento::Cliente;
    const rpt::ColumnGrid& g = GradeDevolucaoSintetica(d.agrupamento);
    auto relatorio = std::make_unique<rpt::Report>(QString::fromLatin1(d.relatorioDevolucoes));
    rpt::Report& r = *relatorio;
    r.page = rpt::PageSetup::a4Landscape();
    r.pipeline = &devolucoes;
    // One pass, as in the sales report.
    r.passes = 1;
    r.showOutline = true;
    r.showThumbnails = true;
    const QString sufixo = QString::fromLatin1(d.cabecalhoDevolucoes->sufixo);

    MontaCabecalhoDevolucaoSintetico(r.pageHeader(0, QStringLiteral("ppHeaderBand") + sufixo),
                                     *d.cabecalhoDevolucoes, g);
    MontaRodape(r.pageFooter(kAlturaRodape, QStringLiteral("ppFooterBand") + sufixo),
                *d.cabecalhoDevolucoes);

    rpt::Group& tipo = r.addGroup(
        QStringLiteral("ppGroupTipo") + sufixo, QStringLiteral("DESCRICAO_TIPO"),
        QStringLiteral("ppGroupHeaderTipo") + sufixo, QString::fromLatin1(d.rodapeTipoDev));
    tipo.reprintHeaderOnNewPage = true;
    // The header is sized from the font. By client (8 pt) it is 8 * 0.42 + 1.4 = 4.76, around a
    // 4.16 bar at 0.3; by product (7 pt) it is 4.34, around a 3.74 bar.
    const double pontosTipo = porCliente ? 8 : 7;
    tipo.header().height = pontosTipo * 0.42 + 1.4;
    barraTipo(tipo.header(), QStringLiteral("dbTipo") + sufixo, pontosTipo, 0.3);

    rpt::Group* cliente = nullptr;
    if (porCliente) {
        cliente = &r.addGroup(QStringLiteral("ppGroupCliente") + sufixo,
                              QStringLiteral("DESCRICAO_CLIENTE"),
                              QStringLiteral("ppGroupHeaderCliente") + sufixo,
                              QStringLiteral("ppGroupFooterCliente") + sufixo);
        cliente->reprintHeaderOnNewPage = true;
        rpt::Band& h = cliente->header();
        // The client caption and name sit at 0.3 and are one value line high, leaving 0.3 below in
        // 4.3.
        h.height = kLinha + 0.6;
        rotulo(h, QStringLiteral("lblCliente") + sufixo, 0, 0.3, 14, QStringLiteral("Cliente:"));
        auto& nome = h.add<rpt::DBText>(QStringLiteral("dbDESCRICAO_CLIENTE") + sufixo,
                                        QRectF(14, 0.3, 180, kLinha), nullptr,
                                        QStringLiteral("DESCRICAO_CLIENTE"));
        nome.font = arial(7, true);
    }

    rpt::Band& detalhe = r.detail(kLinha, QStringLiteral("ppDetailBand") + sufixo);
    // Always laid out as by product, so the code stays right-aligned; its size is then lowered
    // from 7 to 6 pt through the first field. BONIFICACAO gets no detail field.
    linhaDetalhe(detalhe, g, Agrupamento::Produto, QString(), {QStringLiteral("BONIFICACAO")}, 7)
        .front()
        ->font = arial(6);

    const rpt::FontSpec negrito = arial(7, true);
    auto somasLinhas = SomasDevolucao();
    // Adds the summed CUSTO_TOTAL and the averaged PESO_MEDIO to the shared return sums.
    somasLinhas.push_back({QStringLiteral("CUSTO_TOTAL"), QStringLiteral("CUSTO_TOTAL")});
    somasLinhas.push_back(
        {QStringLiteral("PESO_MEDIO"), QStringLiteral("PESO_MEDIO"), Calc::Average});

    // A type or client total: its sums and the values the query gives per group.
    auto rodape = [&](rpt::Band& b, rpt::Group* grupo, const QString& nomeRotulo,
                      const QString& legenda, const QString& prefixo,
                      const std::vector<GridCell>& campos) {
        b.height = kLinha + 0.6;
        rotulo(b, nomeRotulo, 10.8, 0.3, 44, legenda);
        g.addAggregates(b, 0.3, kLinha - 0.4, negrito, prefixo, grupo, somasLinhas);
        g.addRow(b, 0.3, kLinha - 0.4, nullptr, negrito, prefixo, campos);
    };
    if (cliente)
        rodape(cliente->footer(), cliente, QStringLiteral("lblTotalCliente") + sufixo,
               QStringLiteral("Total Cliente"), QStringLiteral("cli."),
               {celula("PRECO", "PRECO_CLIENTE", kFmtPreco),
                celula("VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_CLIENTE", kFmtPreco),
                celula("CUSTO", "CUSTO_TOTAL_CLIENTE", kFmtValor)});
    // By client, the type total also shows CUSTO_TOTAL_DESC_TIPO under CUSTO.
    std::vector<GridCell> camposTipo{
        celula("PRECO", "PRECO_DESC_TIPO", kFmtPreco),
        celula("VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_TIPO", kFmtPreco)};
    if (porCliente)
        camposTipo.push_back(celula("CUSTO", "CUSTO_TOTAL_DESC_TIPO", kFmtValor));
    rodape(tipo.footer(), &tipo, QString::fromLatin1(d.legendaTipoDev),
           QStringLiteral("Total Tipo Devolução"), QStringLiteral("tipo."), camposTipo);

    // The rule sits at 0.2 and the values run from 0.6 to 0.6 + 3.3 = 3.9, inside a height of 3.7
    // + 1 = 4.7.
    rpt::Band& sumario = r.summary(kLinha + 1, QStringLiteral("ppSummaryBand") + sufixo);
    sumario.add<rpt::Line>(QStringLiteral("linhaTotal") + sufixo, QRectF(0, 0.2, kLargura, 0.3));
    rotulo(sumario, QStringLiteral("lblTotalDevolucoes") + sufixo, 10.8, 0.6, 44,
           QStringLiteral("Total Devoluções/Bonificações"));
    std::vector<GridCell> gerais{
        celula("QUANTIDADE", "QUANTIDADE_GERAL", kFmtQuantidade),
        celula("PESO", "PESO_GERAL", kFmtValor),
        celula("PESO_MEDIO", "PESO_MEDIO_GERAL", kFmtPreco),
        celula("PRECO", "PRECO_GERAL", kFmtPreco),
        celula("VENDA_BRUTA", "VENDA_BRUTA_GERAL", kFmtPreco),
        celula("FRETE", "FRETE_GERAL", kFmtPreco),
        celula("COMISSAO", "COMISSAO_GERAL", kFmtValor),
        celula("ICMS", "ICMS_GERAL", kFmtPreco),
        celula("PIS_COFINS", "PIS_COFINS_GERAL", kFmtPreco),
        celula("STIPI", "STIPI_GERAL", kFmtPreco),
        celula("DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS_GERAL", kFmtPreco),
        celula("TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL", kFmtPreco),
        celula("VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_GERAL", kFmtPreco),
        celula("CUSTO_TOTAL", "CUSTO_TOTAL_GERAL", kFmtPreco)};
    // By client, the CUSTO column prints CUSTO_TOTAL_GERAL1; by product, the BONIFICACAO column
    // prints the query's BONIFICACAO field.
    if (porCliente)
        gerais.push_back(celula("CUSTO", "CUSTO_TOTAL_GERAL1", kFmtValor));
    else
        gerais.push_back(celula("BONIFICACAO", "BONIFICACAO", kFmtPreco));
    g.addRow(sumario, 0.6, kLinha - 0.4, nullptr, negrito, QStringLiteral("total."), gerais);
    if (porCliente) {
        // As in the sales report's returns: the constant 0 of the by-product
        // returns, whether or not that query was opened.
        g.addVariable(sumario, QStringLiteral("BONIFICACAO"), QStringLiteral("total.BONIFICACAO"),
                      0.6, kLinha - 0.4, negrito, QString::fromLatin1(kFmtPreco));
    }
    return relatorio;
}

} // namespace report
