/*
 * Holds the two column grids of the analytic reports. Each grid is built once on its first call
 * and returned by reference, so the page headers, detail bands and exports all share one object.
 */
#include "grade_analitica.h"

namespace report {

// Caption lines, left edge and width in mm, detail field, display format.
const rpt::ColumnGrid& GradeVendaAnalitica() {
    // Columns run left to right with gaps between them: the product column ends at 48.9 mm and
    // quantity starts at 51.9 mm, and the last column ends at 276.5 mm. The code column has no
    // caption lines.
    static const rpt::ColumnGrid grade({
        {{}, 0.0, 9.8, "CODIGO_PRODUTO", ""},
        {{"Produto"}, 10.3, 38.6, "DESCRICAO_PRODUTO", ""},
        {{"Qtde"}, 51.9, 8.7, "QUANTIDADE", kFmtQuantidade},
        {{"Peso"}, 61.1, 13.8, "PESO", kFmtValor},
        {{"Preço", "Venda"}, 75.7, 8.2, "PRECO", kFmtPreco},
        {{"Prazo", "Médio"}, 84.4, 7.1, "PRAZO_MEDIO", ""},
        {{"Venda", "Bruta"}, 92.1, 16.9, "VENDA_BRUTA", kFmtValor},
        {{"Frete"}, 109.5, 15.6, "FRETE", kFmtValor},
        {{"Comissão"}, 125.7, 11.9, "COMISSAO", kFmtValor},
        {{"ICMS"}, 137.9, 12.4, "ICMS", kFmtValor},
        {{"PIS/", "COFINS"}, 150.8, 11.6, "PIS_COFINS", kFmtValor},
        {{"ST/IPI"}, 163.3, 12.2, "STIPI", kFmtValor},
        {{"Descontos"}, 176.2, 13.0, "DESCONTO", kFmtValor},
        {{"Despesas", "Acessórias"}, 190.2, 13.0, "DESPESAS_ACESSORIAS", kFmtValor},
        {{"Valor Total", "Venda", "Líquida"}, 203.5, 14.6, "TOTAL_VENDA_LIQUIDA", kFmtValor},
        {{"Venda", "Liquida", "Unitário"}, 218.3, 9.0, "VENDA_LIQUIDA1", kFmtValor},
        {{"Custo", "Unitário"}, 228.6, 10.6, "CUSTO", kFmtValor},
        {{"Lucro", "Unitário"}, 239.7, 12.7, "LUCRO_UNITARIO", kFmtLucroUnitario},
        {{"Lucro", "Total"}, 252.9, 16.7, "LUCRO_TOTAL", kFmtValor},
        {{"%"}, 271.2, 5.3, "PERCENTUAL_LUCRO_TOTAL", kFmtPreco},
    });
    // A function-local static is initialised once, thread-safely since C++11, so its address stays
    // valid for callers that keep it.
    return grade;
}

// The returns-only report has no term, discount or profit columns, and shows
// the average weight and the total cost instead.
const rpt::ColumnGrid& GradeDevolucaoAnalitica() {
    // Quantity uses the literal format "#,##0.00" instead of kFmtQuantidade, and most money
    // columns use kFmtPreco; the last column ends at 272 mm.
    static const rpt::ColumnGrid grade({
        {{}, 0.0, 9.8, "CODIGO_PRODUTO", ""},
        {{"Produto"}, 10.3, 40.0, "DESCRICAO_PRODUTO", ""},
        {{"Qtde"}, 51.0, 12.0, "QUANTIDADE", "#,##0.00"},
        {{"Peso"}, 63.5, 15.0, "PESO", kFmtValor},
        {{"Peso", "Médio"}, 79.0, 11.0, "PESO_MEDIO", kFmtPreco},
        {{"Preço", "Venda"}, 90.5, 12.0, "PRECO", kFmtPreco},
        {{"Venda", "Bruta"}, 103.0, 17.0, "VENDA_BRUTA", kFmtPreco},
        {{"Frete"}, 120.5, 15.0, "FRETE", kFmtPreco},
        {{"Comissão"}, 136.0, 14.0, "COMISSAO", kFmtValor},
        {{"ICMS"}, 150.5, 15.0, "ICMS", kFmtPreco},
        {{"PIS/", "COFINS"}, 166.0, 14.0, "PIS_COFINS", kFmtPreco},
        {{"ST/IPI"}, 180.5, 14.0, "STIPI", kFmtPreco},
        {{"Despesas", "Acessórias"}, 195.0, 15.0, "DESPESAS_ACESSORIAS", kFmtPreco},
        {{"Valor Total", "Líquida", "Venda"}, 210.5, 17.0, "TOTAL_VENDA_LIQUIDA", kFmtPreco},
        {{"Venda", "Liquida", "Unitário"}, 228.0, 13.0, "VENDA_LIQUIDA1", kFmtValor},
        {{"Unitário", "Custo"}, 241.5, 13.0, "CUSTO", kFmtValor},
        {{"Total", "Custo"}, 255.0, 17.0, "CUSTO_TOTAL", kFmtPreco},
    });
    // Like the sales grid, one object serves the whole run.
    return grade;
}

} // namespace report
