// The synthetic returns queries, by product (Q_DevolucaoSintetico) and by
// client (Q_DevolucaoSinteticoCliente): rows per type, the totals of a type,
// a client and the report, the bonus type without net sale, and the
// divisions by a zero total.
#include "base_relatorio.h"

namespace {

using report::Consulta;
using sqltest::Colunas;
using sqltest::Esperado;
using sqltest::Execucao;
using sqltest::Resultado;

class DevolucoesSinteticas : public sqltest::BaseRelatorio {
protected:
    // Three rows: a bonus shipment of product 10 (10 units, gross 100, cost
    // 20, no net sale), a return of product 10 (4 units, 10 kg, gross 100,
    // net 98, cost 8) and a return of product 20 sold by the kilogram (5
    // units, 10 kg, gross 100, net 98, cost 10), the last from `cliente`.
    void tresLinhas(const Colunas& cliente = {}) {
        custo("hist_custo_medio", "10", "2026-03-01", "2");
        custo("hist_custo_medio", "20", "2026-03-01", "1");
        bonificacao();
        devolucao();
        Colunas vinte{{"sequencial_produto", "2"},
                      {"codigo_produto", "'20'"},
                      {"descricao_produto", "'Produto Vinte'"},
                      {"codigo_unidade_medida", "'KG'"},
                      {"quantidade_devolvida", "5"}};
        vinte.insert(vinte.end(), cliente.begin(), cliente.end());
        devolucao(vinte);
    }
};

// Types in the order of their description ("Bonificação" before "DEVOLUÇÃO");
// the bonus type has no net sale, so its rows show a negative profit and its
// type profit is 0; the net unit value of a type and of the report is their
// net per kilogram, not a sum of the rows' unit values (34.3).
TEST_F(DevolucoesSinteticas, ByProductTypesAndTheirTotals) {
    tresLinhas();
    const Resultado r = abre(Consulta::Q_DevolucaoSintetico);
    confereColunas(r, {
                          {"DESCRICAO_TIPO", {"Bonificação", "DEVOLUÇÃO", "DEVOLUÇÃO"}},
                          {"CODIGO_PRODUTO", {"10", "10", "20"}},
                          {"VENDA_BRUTA", {"100", "100", "100"}},
                          {"VENDA_LIQUIDA", {"0", "98", "98"}},
                          {"CUSTO_TOTAL", {"20", "8", "10"}},
                          {"VENDA_LIQUIDA1", {"0", "24.5", "9.8"}},
                          {"VENDA_LIQUIDA_UNIT_TIPO", {"0", "9.8", "9.8"}},          // 196 / 20 kg
                          {"VENDA_LIQUIDA_UNIT_GERAL", {"4.356", "4.356", "4.356"}}, // 196 / 45
                          // the type's basis by the row's unit: 9 units, or 20 kg
                          {"CUSTO_TOTAL_DESC_TIPO", {"2", "2", "0.9"}},
                          {"PRECO_DESC_TIPO", {"10", "22.222", "10"}},
                          {"APURACAO", {"-20", "90", "88"}},
                          {"APURACAO_UNITARIO_DESC_TIPO", {"-2", "19.7778", "8.9"}},
                          {"APURACAO_GERAL", {"158", "158", "158"}},
                          {"PERCENTUAL_LUCRO", {"-20", "90", "88"}},
                          {"PERCENTUAL_LUCRO_TIPO", {"0", "89", "89"}},
                          {"PERCENTUAL_LUCRO_GERAL", {"52.67", "52.67", "52.67"}},
                          {"QUANTIDADE_GERAL", {"19", "19", "19"}},
                          {"PESO_GERAL", {"45", "45", "45"}},
                          {"PESO_MEDIO_GERAL", {"2.333", "2.333", "2.333"}}, // (2.5 + 2.5 + 2) / 3
                          {"VENDA_BRUTA_GERAL", {"300", "300", "300"}},
                          {"CUSTO_TOTAL_GERAL", {"38", "38", "38"}},
                          {"CUSTO_TOTAL_GERAL1", {"2", "2", "0.8444"}}, // 38 / 19, 38 / 45
                          {"BONIFICACAO", {"0", "0", "0"}},
                      });
}

// By client: the client named by its legal name; the type's and the client's
// net unit values are net sales per kilogram; the bonus type's profit is
// negative, as its rows'. Client 10 has rows of both types: each type's
// "Total Cliente" is the client's within that type (across both it would be
// 14 units, 35 kg, gross 200, net 98, cost 28 under each).
TEST_F(DevolucoesSinteticas, ByClientTypesClientsAndTheirTotals) {
    tresLinhas({{"codigo_cliente", "11"},
                {"nome_fantasia_cliente", "'Onze'"},
                {"razao_social_cliente", "'Cliente Onze'"}});
    const Resultado r = abre(Consulta::Q_DevolucaoSinteticoCliente);
    // client 10, bonus: 10 units, 25 kg, gross 100, net 0, cost 20;
    // client 10, return: 4 units, 10 kg, gross 100, net 98, cost 8;
    // client 11, return: 5 units, 10 kg, gross 100, net 98, cost 10
    confereColunas(
        r, {
               {"DESCRICAO_TIPO", {"Bonificação", "DEVOLUÇÃO", "DEVOLUÇÃO"}},
               {"DESCRICAO_CLIENTE", {"10 - Cliente Dez", "10 - Cliente Dez", "11 - Cliente Onze"}},
               {"CODIGO_PRODUTO", {"10", "10", "20"}},
               {"VENDA_LIQUIDA_UNIT_TIPO", {"0", "9.8", "9.8"}}, // 196 / 20 kg
               {"VENDA_LIQUIDA_UNIT_CLIENTE", {"0", "9.8", "9.8"}},
               {"VENDA_LIQUIDA_UNIT_GERAL", {"4.356", "4.356", "4.356"}},
               {"PRECO_CLIENTE", {"10", "25", "10"}},
               {"PRECO_DESC_TIPO", {"10", "22.222", "10"}},
               {"PRECO_GERAL", {"15.789", "15.789", "6.667"}},
               {"CUSTO_TOTAL_CLIENTE", {"2", "2", "1"}},
               {"APURACAO_CLIENTE", {"-20", "90", "88"}},
               {"APURACAO_DESC_TIPO", {"-20", "178", "178"}},
               {"APURACAO_UNITARIO_CLIENTE", {"-2", "22.5", "8.8"}},
               {"TOTAL_CUSTO_CLIENTE", {"20", "8", "10"}},
               {"TOTAL_VENDA_BRUTA_CLIENTE", {"100", "100", "100"}},
               {"TOTAL_VENDA_BRUTA_TIPO", {"100", "200", "200"}},
               {"PERCENTUAL_LUCRO", {"-20", "90", "88"}},
               {"PERCENTUAL_LUCRO_TIPO", {"-20", "89", "89"}},
               {"PERCENTUAL_LUCRO_CLIENTE", {"-20", "90", "88"}},
               {"PERCENTUAL_LUCRO_GERAL", {"52.67", "52.67", "52.67"}},
           });
}

// The type's profit by product is 0 unless gross, net and cost of the type are
// all positive; by client only the gross is tested.
TEST_F(DevolucoesSinteticas, TypeProfitWhenATotalIsNotPositive) {
    struct Caso {
        const char* nome;
        bool comCusto;
        Colunas item;
        const char* porProduto;
        const char* porCliente;
    };
    const Caso casos[] = {
        {"gross, net and cost positive", true, {}, "90", "90"},
        {"no cost", false, {}, "0", "98"},
        {"a negative net", true, {{"valor_frete", "150"}}, "0", "-58"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        isolado([&] {
            if (c.comCusto)
                custo("hist_custo_medio", "10", "2026-03-01", "2");
            devolucao(c.item);
            Resultado r = abre(Consulta::Q_DevolucaoSintetico);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0]["PERCENTUAL_LUCRO_TIPO"], c.porProduto);
            EXPECT_EQ(r[0]["PERCENTUAL_LUCRO_GERAL"], c.porProduto);
            r = abre(Consulta::Q_DevolucaoSinteticoCliente);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0]["PERCENTUAL_LUCRO_TIPO"], c.porCliente);
            EXPECT_EQ(r[0]["PERCENTUAL_LUCRO_GERAL"], c.porCliente);
        });
    }
}

// A return of a unit product that recorded only a weight has a basis of 0,
// one that recorded only a quantity has no weight: every column that divides
// by such a total gives 0, and the report still opens.
TEST_F(DevolucoesSinteticas, DivisionsByAZeroTotalGiveZero) {
    struct Caso {
        const char* nome;
        Colunas item;
        Consulta consulta;
        Esperado esperado;
    };
    const Colunas soPeso{{"quantidade_devolvida", "null"}, {"peso_devolvido", "3"}};
    const Colunas soQuantidade{{"peso_devolvido", "0"}};
    const Caso casos[] = {
        {"only a weight came back",
         soPeso,
         Consulta::Q_DevolucaoSintetico,
         {{"VENDA_LIQUIDA", "0"},
          {"VENDA_LIQUIDA1", "0"},
          {"PRECO", "0"},
          {"PRECO_GERAL", "0"},
          {"CUSTO_TOTAL_GERAL1", "0"},
          {"APURACAO_UNITARIO", "0"},
          {"APURACAO_UNITARIO_GERAL", "0"}}},
        {"only a weight came back, by client",
         soPeso,
         Consulta::Q_DevolucaoSinteticoCliente,
         {{"VENDA_LIQUIDA1", "0"},
          {"PRECO_GERAL", "0"},
          {"PRECO_CLIENTE", "0"},
          {"PRECO_DESC_TIPO", "0"},
          {"APURACAO_UNITARIO", "0"},
          {"APURACAO_UNITARIO_GERAL", "0"},
          {"APURACAO_UNITARIO_CLIENTE", "0"},
          {"APURACAO_UNITARIO_DESC_TIPO", "0"}}},
        {"only a quantity came back, by client",
         soQuantidade,
         Consulta::Q_DevolucaoSinteticoCliente,
         {{"VENDA_LIQUIDA", "98"},
          {"VENDA_LIQUIDA_UNIT_CLIENTE", "0"},
          {"VENDA_LIQUIDA_UNIT_TIPO", "0"},
          {"VENDA_LIQUIDA_UNIT_GERAL", "0"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        isolado([&] {
            custo("hist_custo_medio", "10", "2026-03-01", "2");
            devolucao(c.item);
            const Resultado r = abre(c.consulta);
            ASSERT_EQ(r.size(), 1u);
            confere(r[0], c.esperado);
        });
    }
}

TEST_F(DevolucoesSinteticas, HeaderColumns) {
    devolucao();
    Execucao e;
    e.filtros.agente = 5;
    e.filtros.cliente = 10;
    e.filtros.vendas = report::CategoriaVenda::VendasETransferencias;
    e.filtros.agruparFaturamento = true;
    for (const Consulta consulta :
         {Consulta::Q_DevolucaoSintetico, Consulta::Q_DevolucaoSinteticoCliente}) {
        SCOPED_TRACE(report::NomeConsulta(consulta).toStdString());
        const Resultado r = abre(consulta, e);
        ASSERT_EQ(r.size(), 1u);
        confere(r[0], {{"P_CODIGO_REPRESENTANTE", "5"},
                       {"P_CODIGO_CLIENTE", "Dez"}, // the trade name alone
                       {"P_LINHA", "<Todas>"},
                       {"P_VENDAS", "V"},
                       {"P_TRANSFERENCIA", "R"},
                       {"P_AGRUPAR_FATURAMENTO", "1"},
                       {"P_DATA_FINAL", "2026-03-31 00:00:00"}});
    }
}

// With no returns or bonus shipments in the period the result is empty.
TEST_F(DevolucoesSinteticas, NoReturnsNoRows) {
    item();
    EXPECT_TRUE(abre(Consulta::Q_DevolucaoSintetico).empty());
    EXPECT_TRUE(abre(Consulta::Q_DevolucaoSinteticoCliente).empty());
}

} // namespace
