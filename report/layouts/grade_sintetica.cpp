/*
 * Builds the synthetic reports' column grids from two column tables, where each column carries one
 * position for the by-product report and one for the by-client report. grade picks each column's
 * position, caption and format for the requested grouping, splits the caption into lines and hands
 * the columns, in table order, to rpt::ColumnGrid. The public functions build each grid once, on
 * their first call, and return a reference to that static. A caller may keep the reference for the
 * rest of the program.
 */
#include "grade_sintetica.h"

#include <vector>

namespace report {

namespace {

// Horizontal placement only; a row's top and height are given when the grid adds the row to a
// band.
struct Posicao {
    double esquerda, largura; // mm
};

// A column at its position in each report. Caption lines are separated by
// '|'; the display format is the detail field's. The by-client report's
// caption and format where they differ.
struct Coluna {
    const char* legenda;
    const char* campo;
    const char* formato;
    Posicao produto;
    Posicao cliente;
    // A null override makes grade fall back to formato or legenda for the by-client report.
    const char* formatoCliente = nullptr;
    const char* legendaCliente = nullptr;
};

// The formats by the codes the layouts are described with.
constexpr const char* I = kFmtQuantidade;
// The tables give formats by these aliases; an empty string in a table is passed through as an
// empty format, as the code and description columns do.
constexpr const char* W = kFmtValor;
constexpr const char* D = kFmtPreco;

// Splits a caption into its printed lines, so "Preço|Venda" gives "Preço" and "Venda". An empty
// caption gives no lines at all. Without this check, split would return one empty line, and the
// description column would get an empty heading line.
QStringList linhas(const char* legenda) {
    const QString texto = QString::fromUtf8(legenda);
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('|'));
}

// Reads the by-client fields only when the grouping is Cliente. Field names and formats are
// converted as Latin-1, captions as UTF-8, because the captions carry accents.
rpt::ColumnGrid grade(const std::vector<Coluna>& colunas, Agrupamento a) {
    const bool cliente = a == Agrupamento::Cliente;
    std::vector<rpt::GridColumn> out;
    for (const Coluna& c : colunas) {
        const Posicao p = cliente ? c.cliente : c.produto;
        // Example: the returns grid's VENDA_BRUTA is headed "Bruta" by product and "Venda|Bruta"
        // by client.
        const char* legenda = cliente && c.legendaCliente ? c.legendaCliente : c.legenda;
        // Example: DESCONTO in the sales grid uses W (three decimals) by product and D (two
        // decimals) by client.
        const char* formato = cliente && c.formatoCliente ? c.formatoCliente : c.formato;
        out.push_back({linhas(legenda), p.esquerda, p.largura, QString::fromLatin1(c.campo),
                       QString::fromLatin1(formato)});
    }
    return rpt::ColumnGrid(std::move(out));
}

// Columns 13 and 14 print two decimals in the by-client report's sales lines
// and totals.
const std::vector<Coluna>& colunasVenda() {
    // Initialised on the first call and kept for the program's life; both groupings read this one
    // table.
    static const std::vector<Coluna> colunas{
        {"Produto", "CODIGO_PRODUTO", "", {0.0, 9.8}, {0.3, 11.1}},
        {"", "DESCRICAO_PRODUTO", "", {10.6, 38.6}, {11.9, 37.3}},
        {"Qtde", "QUANTIDADE", I, {49.5, 8.7}, {49.5, 8.7}},
        {"Peso", "PESO", W, {58.5, 15.6}, {58.5, 15.1}},
        {"Preço|Venda", "PRECO", D, {74.9, 10.1}, {74.6, 9.3}},
        {"Prazo|Médio", "PRAZO_MEDIO", "", {85.5, 9.5}, {84.7, 9.3}},
        {"Venda|Bruta", "VENDA_BRUTA", W, {95.8, 17.8}, {94.7, 17.8}},
        {"Frete", "FRETE", W, {114.3, 16.1}, {113.2, 16.4}},
        {"Comissão", "COMISSAO", W, {131.0, 11.9}, {130.2, 12.2}},
        {"ICMS", "ICMS", W, {143.4, 12.4}, {142.9, 12.4}},
        {"PIS/|COFINS", "PIS_COFINS", W, {156.9, 11.6}, {155.8, 12.2}},
        {"ST/IPI", "STIPI", W, {168.8, 12.2}, {168.5, 12.2}},
        {"Desconto", "DESCONTO", W, {181.5, 13.0}, {181.0, 12.7}, D},
        {"Despesas|Acessórias", "DESPESAS_ACESSORIAS", W, {195.0, 13.0}, {194.2, 13.0}, D},
        {"Valor Total|Venda|Líquida", "TOTAL_VENDA_LIQUIDA", W, {208.8, 14.6}, {207.7, 14.6}},
        {"Venda|Liquida|Unitário", "VENDA_LIQUIDA1", W, {224.4, 10.6}, {223.6, 12.7}},
        {"Custo|Unitário", "CUSTO", W, {236.3, 10.6}, {237.1, 10.6}},
        {"Lucro|Unitário", "APURACAO_UNITARIO", W, {247.9, 14.6}, {248.7, 14.3}},
        {"Lucro|Total", "APURACAO", W, {263.0, 15.1}, {263.8, 14.0}},
        {"%", "PERCENTUAL_LUCRO", D, {279.1, 5.6}, {278.6, 5.8}},
    };
    return colunas;
}

// The returns-only grid: the average weight and the total cost instead of the
// term, the discount and the profit; column 13 shows only the bonus total.
const std::vector<Coluna>& colunasDevolucao() {
    // BONIFICACAO's caption is empty, so linhas gives it no heading lines in either grouping.
    static const std::vector<Coluna> colunas{
        {"Produto", "CODIGO_PRODUTO", "", {0.0, 9.8}, {0.0, 9.8}},
        {"", "DESCRICAO_PRODUTO", "", {10.8, 44.2}, {10.8, 44.2}},
        {"Qtde", "QUANTIDADE", I, {56.4, 10.8}, {56.4, 10.8}},
        {"Peso", "PESO", W, {68.3, 16.7}, {68.3, 16.7}},
        {"Peso|Médio", "PESO_MEDIO", D, {85.7, 12.2}, {85.7, 12.2}},
        {"Preço|Venda", "PRECO", D, {98.2, 12.2}, {98.2, 12.2}},
        {"Bruta", "VENDA_BRUTA", D, {111.1, 16.9}, {110.9, 16.9}, nullptr, "Venda|Bruta"},
        {"Frete", "FRETE", D, {128.9, 23.0}, {128.3, 18.5}},
        {"Comissão", "COMISSAO", W, {152.9, 14.3}, {147.4, 14.3}},
        {"ICMS", "ICMS", D, {167.5, 14.3}, {162.2, 14.3}},
        {"PIS/|COFINS", "PIS_COFINS", D, {182.6, 9.5}, {177.3, 11.4}},
        {"ST/IPI", "STIPI", D, {193.2, 8.2}, {189.2, 9.8}},
        {"", "BONIFICACAO", D, {201.9, 7.9}, {199.5, 9.5}},
        {"Despesas|Acessórias", "DESPESAS_ACESSORIAS", D, {210.3, 9.0}, {209.3, 10.3}},
        {"Valor Total|Venda|Líquida", "TOTAL_VENDA_LIQUIDA", D, {220.1, 15.3}, {219.9, 15.3}},
        {"Venda|Liquida|Unitário", "VENDA_LIQUIDA1", W, {238.7, 11.4}, {237.3, 13.2}},
        {"Custo|Unitário", "CUSTO", W, {251.6, 10.3}, {251.6, 10.3}},
        {"Custo|Total", "CUSTO_TOTAL", D, {263.5, 12.7}, {263.5, 12.7}},
    };
    return colunas;
}

} // namespace

// Both grids are built on the first call, whichever grouping it asks for; any value but Cliente
// gets the by-product grid.
const rpt::ColumnGrid& GradeVendaSintetica(Agrupamento a) {
    static const rpt::ColumnGrid produto = grade(colunasVenda(), Agrupamento::Produto);
    static const rpt::ColumnGrid cliente = grade(colunasVenda(), Agrupamento::Cliente);
    return a == Agrupamento::Cliente ? cliente : produto;
}

// Same as the sales grids: both built on the first call, and the by-product grid for anything but
// Cliente.
const rpt::ColumnGrid& GradeDevolucaoSintetica(Agrupamento a) {
    static const rpt::ColumnGrid produto = grade(colunasDevolucao(), Agrupamento::Produto);
    static const rpt::ColumnGrid cliente = grade(colunasDevolucao(), Agrupamento::Cliente);
    return a == Agrupamento::Cliente ? cliente : produto;
}

} // namespace report
