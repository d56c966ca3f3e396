// Returns lines and the analytic returns query (Q_Devolucoes): which returns
// and bonus shipments count, their values, the groups by type and the totals.
#include "base_relatorio.h"

namespace {

using report::Consulta;
using sqltest::Colunas;
using sqltest::Execucao;
using sqltest::Resultado;

// The fixture adds nothing to sqltest::BaseRelatorio, so every test here relies only on its
// helpers: devolucao and bonificacao insert a row, abre runs a query, and confere and
// confereColunas compare columns.
class Devolucoes : public sqltest::BaseRelatorio {};

// Each case inserts a single return or bonus row and may change the run's filters. It then expects
// Q_Devolucoes to give exactly one row if the case counts, or none if it does not.
TEST_F(Devolucoes, WhatCountsAsAReturnOrABonusShipment) {
    // Picks the helper that inserts the row: devolucao for a return, bonificacao for a bonus
    // shipment.
    enum Tipo { Devolucao, Bonificacao };
    struct Caso {
        const char* nome;
        Tipo tipo;
        // These columns are set on the inserted row; an empty list keeps the row the helper builds
        // on its own.
        Colunas item;
        // An optional change to the run before the query opens; when empty, the default filters
        // apply.
        sqltest::Muda muda;
        bool conta;
    };
    // Neighbouring cases differ in one column or filter. A return with no client counts until
    // cliente = 10 is chosen. A listed entry category keeps only a return whose own category, '1',
    // is listed. Exit categories leave returns alone, and entry categories leave bonus shipments
    // alone.
    const Caso casos[] = {
        {"a return moved in the period, billed before it", Devolucao, {}, {}, true},
        {"a return moved after the period, billed in it",
         Devolucao,
         {{"data_faturamento", "'2026-03-05'"}, {"data_movimento", "'2026-04-01'"}},
         {},
         false},
        {"only a weight came back",
         Devolucao,
         {{"quantidade_devolvida", "null"}, {"peso_devolvido", "3"}},
         {},
         true},
        {"nothing came back",
         Devolucao,
         {{"quantidade_devolvida", "0"}, {"peso_devolvido", "0"}},
         {},
         false},
        {"a null quantity and no weight",
         Devolucao,
         {{"quantidade_devolvida", "null"}, {"peso_devolvido", "null"}},
         {},
         false},
        {"a return without order or client",
         Devolucao,
         {{"sequencial_pedido", "null"}, {"codigo_cliente", "null"}},
         {},
         true},
        {"a return without client, one chosen",
         Devolucao,
         {{"codigo_cliente", "null"}},
         [](Execucao& e) { e.filtros.cliente = 10; },
         false},
        {"a return of a cancelled invoice", Devolucao, {{"situacao_nota", "'C'"}}, {}, false},
        {"a return, another entry category listed",
         Devolucao,
         {},
         [](Execucao& e) { e.filtros.categoriasEntrada = {"2"}; },
         false},
        {"a return, its entry category listed",
         Devolucao,
         {},
         [](Execucao& e) { e.filtros.categoriasEntrada = {"1"}; },
         true},
        {"a return, exit categories listed",
         Devolucao,
         {},
         [](Execucao& e) { e.filtros.categoriasSaida = {"2"}; },
         true},
        {"a return, unknown cost warehouse",
         Devolucao,
         {},
         [](Execucao& e) { e.filtros.almoxarifado = 9; },
         false},
        {"a bonus shipment with order and client", Bonificacao, {}, {}, true},
        {"a bonus shipment without an order",
         Bonificacao,
         {{"sequencial_pedido", "null"}},
         {},
         false},
        {"a bonus shipment without a client", Bonificacao, {{"codigo_cliente", "null"}}, {}, false},
        {"a bonus shipment moved before the period",
         Bonificacao,
         {{"data_movimento", "'2026-02-27'"}},
         {},
         false},
        {"a bonus shipment, another exit category listed",
         Bonificacao,
         {},
         [](Execucao& e) { e.filtros.categoriasSaida = {"2"}; },
         false},
        {"a bonus shipment, entry categories listed",
         Bonificacao,
         {},
         [](Execucao& e) { e.filtros.categoriasEntrada = {"2"}; },
         true},
        {"a bonus shipment of a refused invoice",
         Bonificacao,
         {{"situacao_nota", "'R'"}},
         {},
         false},
        // returns and bonus shipments are read in one pass over the period's items
        {"a sale moved in the period", Devolucao, {{"operacao_categoria", "'V'"}}, {}, false},
        {"a transfer moved in the period", Bonificacao, {{"operacao_categoria", "'R'"}}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // isolado wraps each case so that the expected count of 1 or 0 sees only that case's row.
        isolado([&] {
            if (c.tipo == Devolucao)
                devolucao(c.item);
            else
                bonificacao(c.item);
            // A fresh Execucao for each case means one case's filter changes never carry into the
            // next.
            Execucao e;
            if (c.muda)
                c.muda(e);
            // 1u and 0u are unsigned so that they compare with size() without a sign mismatch.
            EXPECT_EQ(abre(Consulta::Q_Devolucoes, e).size(), c.conta ? 1u : 0u);
        });
    }
}

// Each sqltest::Caso holds a name, a setup step, column overrides, a run change and the expected
// columns. Only the listed columns are checked. Worked from the first case: PRECO 25 = 100 / 4,
// and with commission 3, ICMS 4 and PIS/COFINS 1 the net falls from 98 to 90.
TEST_F(Devolucoes, ValuesOfAReturn) {
    // For the cost case, CUSTO 1.00049 shows as 1.0005 and 4 units give 4.002, so the profit is 98
    // − 4.002 = 93.998. By weight, PRECO is 100 / 10, VENDA_LIQUIDA1 is 98 / 10, and PESO_MEDIO is
    // 10 / 4.
    const std::vector<sqltest::Caso> casos{
        {"the returned quantity and weight, the values of the invoiced row",
         {},
         {},
         {},
         {{"QUANTIDADE", "4"},
          {"PESO", "10"},
          {"VENDA_BRUTA", "100"},
          {"PRECO", "25"},
          {"VENDA_LIQUIDA", "98"},
          {"DESCRICAO_TIPO", "DEVOLUÇÃO"}}},
        {"ST/IPI stays in a return's net",
         {},
         {{"icms_st", "10"}},
         {},
         {{"STIPI", "10"}, {"VENDA_BRUTA", "110"}, {"VENDA_LIQUIDA", "108"}}},
        {"a discount does not come off a return's net",
         {},
         {{"desconto_item", "5"}},
         {},
         {{"VENDA_LIQUIDA", "98"}}},
        {"commission, ICMS and PIS/COFINS come off",
         {},
         {{"comissao", "3"}, {"valor_custo_icms", "4"}, {"valor_pis", "1"}},
         {},
         {{"COMISSAO", "3"}, {"ICMS", "4"}, {"PIS_COFINS", "1"}, {"VENDA_LIQUIDA", "90"}}},
        {"ICMS recovered",
         {},
         {{"valor_custo_icms", "4"}},
         [](Execucao& e) { e.filtros.apurarIcms = true; },
         {{"ICMS", "0"}, {"VENDA_LIQUIDA", "98"}}},
        {"the invoice freight is part of a return's gross",
         {},
         {{"valor_frete_nota", "5"}},
         {},
         {{"VENDA_BRUTA", "105"}}},
        {"the cost at the movement date, not rounded",
         [this] { custo("hist_custo_medio", "10", "2026-03-01", "1.00049"); },
         {},
         {},
         {{"CUSTO", "1.0005"}, {"CUSTO_TOTAL", "4.002"}, {"LUCRO_TOTAL", "93.998"}}},
        {"a return by weight",
         {},
         {{"codigo_unidade_medida", "'KG'"}},
         {},
         {{"PRECO", "10"}, {"VENDA_LIQUIDA1", "9.8"}, {"PESO_MEDIO", "2.5"}}},
    };
    // Every case's row is inserted through devolucao, so the expectations hold for returns only.
    confereCasos(Consulta::Q_Devolucoes, casos, [this](const Colunas& c) { return devolucao(c); });
}

// A bonus row keeps its quantity, gross value, ICMS and cost. Its commission, net sale, profit and
// every ratio built on the net are zero.
TEST_F(Devolucoes, ABonusShipmentShowsItsValuesButNoNetSale) {
    // A cost of 2 from the start of the period gives CUSTO_TOTAL 20 over the row's 10 units.
    custo("hist_custo_medio", "10", "2026-03-01", "2");
    bonificacao({{"valor_frete_nota", "5"}, {"comissao", "3"}, {"valor_custo_icms", "4"}});
    const Resultado r = abre(Consulta::Q_Devolucoes);
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], {{"DESCRICAO_TIPO", "Bonificação"},
                   {"QUANTIDADE", "10"},
                   {"VENDA_BRUTA", "100"}, // no invoice freight
                   {"COMISSAO", "0"},
                   {"ICMS", "4"},
                   {"CUSTO_TOTAL", "20"},
                   {"VENDA_LIQUIDA", "0"},
                   {"TOTAL_VENDA_LIQUIDA", "0"},
                   {"VENDA_LIQUIDA1", "0"},
                   {"LUCRO_TOTAL", "0"},
                   {"PRECO_MEDIO", "0"},
                   {"PERCENTUAL_LUCRO_TOTAL", "0"}});
}

// Returns of two products and shipments of two bonus categories: one group per
// type, ordered by the type's description and then by the product code as a
// number; the report totals on every row.
TEST_F(Devolucoes, GroupsByTypeInOrderWithTheReportTotals) {
    // The product codes are chosen so that ordering by number puts '9' before '10', whereas
    // ordering by text would reverse them.
    devolucao({{"codigo_produto", "'10'"}});
    // This return gives 2 units worth 40 and nets 38. The returns type therefore totals 98 + 38 =
    // 136 over 4 + 2 = 6 units.
    devolucao({{"codigo_produto", "'9'"},
               {"descricao_produto", "'Produto Nove'"},
               {"quantidade_devolvida", "2"},
               {"valor_produto_item", "40"}});
    // Each bonus category becomes a type group of its own, named by descricao_categoria, so
    // 'Amostra' sorts ahead of 'Bonificação'.
    bonificacao({{"descricao_categoria", "'Bonificação'"}});
    bonificacao({{"descricao_categoria", "'Amostra'"}, {"quantidade_unitaria", "6"}});
    // Across all four rows, the quantity sums to 4 + 2 + 10 + 6 = 22 and the gross to 100 + 40 +
    // 100 + 100 = 340.
    const Resultado r = abre(Consulta::Q_Devolucoes);
    ASSERT_EQ(r.size(), 4u);
    const std::vector<std::pair<const char*, QStringList>> colunas{
        {"DESCRICAO_TIPO", {"Amostra", "Bonificação", "DEVOLUÇÃO", "DEVOLUÇÃO"}},
        {"CODIGO_PRODUTO", {"10", "10", "9", "10"}},
        {"VENDA_LIQUIDA", {"0", "0", "38", "98"}},
        {"VENDA_LIQUIDA_UNIT_TIPO", {"0", "0", "22.667", "22.667"}}, // 136 / 6
        // a type's and the report's unit values and share are their totals':
        // a bonus type without net sale shows no profit
        {"PRECO_MEDIO_TIPO", {"0", "0", "22.667", "22.667"}},
        {"LUCRO_UNITARIO_TIPO", {"0", "0", "22.667", "22.667"}},
        {"PERCENTUAL_LUCRO_TIPO", {"0", "0", "97.14", "97.14"}},     // 136 / 140
        {"PRECO_MEDIO_GERAL", {"6.182", "6.182", "6.182", "6.182"}}, // 136 / 22
        {"LUCRO_UNITARIO_GERAL", {"6.182", "6.182", "6.182", "6.182"}},
        {"PERCENTUAL_LUCRO_GERAL", {"40", "40", "40", "40"}}, // 136 / 340
        {"QUANTIDADE_GERAL", {"22", "22", "22", "22"}},
        {"VENDA_BRUTA_GERAL", {"340", "340", "340", "340"}},
        {"FRETE_GERAL", {"8", "8", "8", "8"}},
        // the plain average of the rows' average weights (2 decimals): (4.17 + 2.5 + 5 + 2.5) / 4
        {"PESO_MEDIO_GERAL", {"3.543", "3.543", "3.543", "3.543"}},
    };
    // For each named column, the values are compared row by row in the order the query returns
    // them.
    confereColunas(r, colunas);
}

// The agent filter is printed as its code, 5, and the client filter as its trade name. A state
// missing from the state table prints null, and with no line chosen the line shows '<Todas>'.
TEST_F(Devolucoes, HeaderNamesTheAgentByCodeAndTheClientByTradeName) {
    // The row carries the same state as the filter, so it still passes the state filter even
    // though the state is unknown.
    devolucao({{"uf_cliente", "'XX'"}});
    Execucao e;
    e.filtros.agente = 5;
    e.filtros.cliente = 10;
    e.filtros.uf = "XX";
    const Resultado r = abre(Consulta::Q_Devolucoes, e);
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], {{"P_CODIGO_REPRESENTANTE", "5"},
                   {"P_CODIGO_CLIENTE", "Dez"},
                   {"P_ESTADO", "null"}, // a state the state table does not know
                   {"P_LINHA", "<Todas>"}});
}

// A return corrected by a negative one: the product's basis sums to 0 while
// its net value does not.
TEST_F(Devolucoes, DivisionsByAZeroBasisGiveZero) {
    // Quantities of 4 and −4 sum to 0 for the product while the nets add up to 98 + 98 = 196.
    // Every per-unit value whose divisor is that quantity therefore comes out as 0 instead of
    // failing.
    devolucao();
    devolucao({{"quantidade_devolvida", "-4"}});
    const Resultado r = abre(Consulta::Q_Devolucoes);
    // Both returns fold into the one row of the same product and type.
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], {{"QUANTIDADE", "0"},
                   {"VENDA_LIQUIDA", "196"},
                   {"VENDA_LIQUIDA1", "0"},
                   {"VENDA_LIQUIDA_UNIT_TIPO", "0"},
                   {"PRECO_MEDIO", "0"},
                   {"PERCENTUAL_LUCRO_TOTAL_GERAL", "100"}});
}

} // namespace
