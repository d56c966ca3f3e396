// The synthetic sales queries, by product (Q_RelatorioSintetico) and by client
// (Q_RelatorioSinteticoCliente): the lines they keep, the rounding of each
// level, the general columns chosen by the row's unit, the client totals and
// the divisions by a zero total.
#include "base_relatorio.h"

namespace {

using report::Consulta;
using sqltest::Colunas;
using sqltest::Esperado;
using sqltest::Execucao;
using sqltest::Muda;
using sqltest::Resultado;

class VendasSinteticas : public sqltest::BaseRelatorio {
protected:
    // Product 20, sold by the kilogram.
    static Colunas produtoVinte(Colunas colunas) {
        Colunas c{{"sequencial_produto", "2"},
                  {"codigo_produto", "'20'"},
                  {"descricao_produto", "'Produto Vinte'"}};
        c.insert(c.end(), colunas.begin(), colunas.end());
        return c;
    }
};

constexpr Consulta kConsultas[] = {Consulta::Q_RelatorioSintetico,
                                   Consulta::Q_RelatorioSinteticoCliente};

// The synthetic lines keep a client whose state is missing from the state
// table and leave out every item without a client.
TEST_F(VendasSinteticas, TheLinesTheyKeep) {
    struct Caso {
        const char* nome;
        Colunas item;
        Muda muda;
        bool conta;
    };
    const Caso casos[] = {
        {"the default item", {}, {}, true},
        {"a state missing from the state table", {{"uf_cliente", "'RJ'"}}, {}, true},
        {"a client without a state", {{"uf_cliente", "null"}}, {}, false},
        {"no client and none chosen", {{"codigo_cliente", "null"}}, {}, false},
        {"no client and one chosen",
         {{"codigo_cliente", "null"}},
         [](Execucao& e) { e.filtros.cliente = 10; },
         false},
        {"its client chosen", {}, [](Execucao& e) { e.filtros.cliente = 10; }, true},
        {"another client chosen", {}, [](Execucao& e) { e.filtros.cliente = 11; }, false},
        {"its agent chosen", {}, [](Execucao& e) { e.filtros.agente = 5; }, true},
        {"no order and one chosen", {}, [](Execucao& e) { e.filtros.pedido = 7; }, false},
        {"a transfer, sales only", {{"operacao_categoria", "'R'"}}, {}, false},
        {"billed at 23:59:59 of the last day",
         {{"data_faturamento", "'2026-03-31 23:59:59'"}},
         {},
         true},
        {"a cancelled invoice", {{"situacao_nota", "'C'"}}, {}, false},
        {"an unknown cost warehouse", {}, [](Execucao& e) { e.filtros.almoxarifado = 9; }, false},
    };
    for (const Caso& c : casos)
        for (const Consulta consulta : kConsultas) {
            SCOPED_TRACE(std::string(c.nome) + " / " +
                         report::NomeConsulta(consulta).toStdString());
            isolado([&] {
                item(c.item);
                Execucao e;
                if (c.muda)
                    c.muda(e);
                EXPECT_EQ(abre(consulta, e).size(), c.conta ? 1u : 0u);
            });
        }
}

// Line costs round to 4 decimals and, unlike the analytic rows, each line's to
// 3 before the row adds them; gross sales round per line for the row and stay
// unrounded in the general and client totals.
TEST_F(VendasSinteticas, RoundedLineSumsAgainstUnroundedTotals) {
    custo("hist_custo_medio", "10", "2026-03-01", "1.001");
    for (int i = 0; i < 2; ++i)
        item({{"codigo_unidade_medida", "'KG'"},
              {"quantidade_peso", "0.3333"},
              {"valor_produto_item", "10.0004"}});
    const Esperado comuns{
        {"CUSTO_TOTAL", "0.668"}, // 2 x round(round(0.33363330, 4), 3)
        {"CUSTO", "1.0009"},      // 0.6672 / 0.6666
        {"CUSTO_TOTAL_GERAL", "0.668"},
        {"VENDA_BRUTA", "20"},
        {"VENDA_BRUTA_GERAL", "20.0008"},
        {"VENDA_LIQUIDA", "16.001"}, // 2 x (10.0004 - 2)
        {"TOTAL_VENDA_LIQUIDA_GERAL", "16.001"},
        {"VENDA_LIQUIDA1", "24.004"}, // 16.001 / 0.6666
        {"PRECO", "30.004"},          // 20.0008 / 0.6666
        {"PRECO_GERAL", "30.004"},
        {"APURACAO", "15.333"},
        {"PERCENTUAL_LUCRO", "76.67"}, // 15.333 / 20
    };
    Resultado r = abre(Consulta::Q_RelatorioSintetico);
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], comuns);
    EXPECT_EQ(r[0].como("PERC_MARGEM", "76.661"), "76.661");  // 15.333 / 20.001
    EXPECT_EQ(r[0].como("PERC_LIQUIDA", "80.001"), "80.001"); // 16.001 / 20.001

    r = abre(Consulta::Q_RelatorioSinteticoCliente);
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], comuns);
    confere(r[0], {{"CUSTO_TOTAL_CLIENTE", "0.6672"}, // the unrounded lines
                   {"TOTAL_CUSTO_CLIENTE", "0.668"},
                   {"VENDA_BRUTA_CLIENTE", "20.0008"}});
    EXPECT_EQ(r[0].como("PERC_MARGEM", "76.662"), "76.662"); // 15.333 / 20.0008
}

// One product sold by the unit and by the kilogram gives two rows, and each
// divides the general totals by the general quantity or weight of its unit;
// the general contribution per unit adds quantities and weights together.
TEST_F(VendasSinteticas, TwoUnitsOfOneProductAndTheMixedUnitGeneralColumns) {
    custo("hist_custo_medio", "10", "2026-03-01", "2");
    item();
    item({{"codigo_unidade_medida", "'KG'"},
          {"quantidade_unitaria", "4"},
          {"quantidade_peso", "20"},
          {"valor_produto_item", "60"}});
    const Resultado r = abre(Consulta::Q_RelatorioSintetico);
    confereColunas(r, {
                          {"CODIGO_PRODUTO", {"10", "10"}},
                          {"UNIDADE", {"KG", "UN"}},
                          {"QUANTIDADE_GERAL", {"14", "14"}},
                          {"PESO_GERAL", {"45", "45"}},
                          {"PESO_MEDIO", {"5", "2.5"}},
                          {"PESO_MEDIO_GERAL", {"3.214", "3.214"}},
                          {"PRECO_GERAL", {"3.556", "11.429"}},         // 160 / 45, 160 / 14
                          {"VENDA_LIQUIDA_GERAL", {"3.467", "11.143"}}, // 156 / 45, 156 / 14
                          {"CUSTO_GERAL", {"1.3333", "4.2857"}},        // 60 / 45, 60 / 14
                          {"CUSTO_GERAL_AGENTE", {"1.3333", "4.2857"}},
                          {"APURACAO_UNITARIO", {"0.9", "7.8"}},
                          {"APURACAO_GERAL", {"96", "96"}},
                          {"APURACAO_UNITARIO_GERAL", {"3.2", "3.2"}}, // 96 / (20 kg + 10 units)
                          {"PORCENTAGEM_CUSTO", {"37.5", "37.5"}},
                          {"PERCENTUAL_LUCRO_GERAL", {"60", "60"}},
                      });
}

// Per client and product: the client's totals on each of its rows, the
// general ones on all, rows by client description and product code.
TEST_F(VendasSinteticas, ClientTotalsAndPartitions) {
    custo("hist_custo_medio", "10", "2026-03-01", "2");
    custo("hist_custo_medio", "20", "2026-03-01", "1");
    titulo(item(), "2026-03-10", "2026-04-09");
    titulo(item(produtoVinte({{"codigo_unidade_medida", "'KG'"},
                              {"quantidade_unitaria", "4"},
                              {"quantidade_peso", "20"},
                              {"valor_produto_item", "60"}})),
           "2026-03-10", "2026-05-09");
    titulo(item({{"codigo_cliente", "11"},
                 {"nome_fantasia_cliente", "'Onze'"},
                 {"quantidade_unitaria", "5"},
                 {"quantidade_peso", "10"},
                 {"valor_produto_item", "40"}}),
           "2026-03-10", "2026-03-20");
    const Resultado r = abre(Consulta::Q_RelatorioSinteticoCliente);
    // client "10 - Dez": 14 units, 45 kg, gross 160, net 156, cost 40;
    // client "11 - Onze": 5 units, 10 kg, gross 40, net 38, cost 10
    confereColunas(r, {
                          {"DESCRICAO_CLIENTE", {"10 - Dez", "10 - Dez", "11 - Onze"}},
                          {"CODIGO_PRODUTO", {"10", "20", "10"}},
                          {"QUANTIDADE_CLIENTE", {"14", "14", "5"}},
                          {"PESO_CLIENTE", {"45", "45", "10"}},
                          {"QUANTIDADE_GERAL", {"19", "19", "19"}},
                          {"PESO_MEDIO_CLIENTE", {"3.214", "3.214", "2"}},
                          {"PRECO_CLIENTE", {"11.429", "3.556", "8"}},
                          {"VENDA_BRUTA_CLIENTE", {"160", "160", "40"}},
                          {"FRETE_CLIENTE", {"4", "4", "2"}},
                          {"TOTAL_VENDA_LIQUIDA_CLIENTE", {"156", "156", "38"}},
                          // net per kilogram, whatever the unit
                          {"VENDA_LIQUIDA_UNIT_CLIENTE", {"3.467", "3.467", "3.8"}},
                          {"VENDA_LIQUIDA_UNIT_GERAL", {"3.527", "3.527", "3.527"}}, // 194 / 55
                          {"CUSTO_CLIENTE", {"2.8571", "0.8889", "2"}}, // 40 / 14, 40 / 45
                          {"TOTAL_CUSTO_CLIENTE", {"40", "40", "10"}},
                          {"APURACAO_CLIENTE", {"116", "116", "28"}},
                          {"APURACAO_UNITARIO_CLIENTE", {"8.2857", "2.5778", "5.6"}},
                          // the general basis by the row's unit, not mixed: 144 / 19, 144 / 55
                          {"APURACAO_UNITARIO_GERAL", {"7.5789", "2.6182", "7.5789"}},
                          {"PERC_MARGEM_CLIENTE", {"72.5", "72.5", "70"}},
                          {"PERC_LIQUIDA_CLIENTE", {"97.5", "97.5", "95"}},
                          {"PERCENTUAL_LUCRO_CLIENTE", {"72.5", "72.5", "70"}},
                          {"PERCENTUAL_LUCRO_GERAL", {"72", "72", "72"}},
                          {"PRAZO_MEDIO", {"30", "60", "10"}},
                          {"PRAZO_MEDIO_GERAL_CLIENTE", {"45", "45", "10"}},
                          {"PRAZO_MEDIO_GERAL", {"33", "33", "33"}},
                      });
}

// Totals that come to 0 for data a user can have give 0 in every column that
// divides by them, and the report still opens.
TEST_F(VendasSinteticas, DivisionsByAZeroTotalGiveZero) {
    struct Caso {
        const char* nome;
        std::vector<Colunas> itens;
        Consulta consulta;
        Esperado esperado;
    };
    const Colunas devolvido{
        {"quantidade_unitaria", "-10"}, {"quantidade_peso", "-25"}, {"valor_produto_item", "-100"}};
    const Caso casos[] = {
        {"a product sold and taken back in full",
         {{}, devolvido},
         Consulta::Q_RelatorioSintetico,
         {{"QUANTIDADE", "0"},
          {"VENDA_LIQUIDA", "-4"},
          {"VENDA_LIQUIDA1", "0"},
          {"PRECO_GERAL", "0"},
          {"VENDA_LIQUIDA_GERAL", "0"},
          {"CUSTO_GERAL", "0"},
          {"CUSTO_GERAL_AGENTE", "0"},
          {"PORCENTAGEM_CUSTO", "0"},
          {"PERC_LIQUIDA", "0"},
          {"PERC_MARGEM", "0"},
          {"APURACAO_UNITARIO_GERAL", "0"},
          {"PERCENTUAL_LUCRO", "0"},
          {"PERCENTUAL_LUCRO_GERAL", "0"}}},
        {"a product sold and taken back in full, by client",
         {{}, devolvido},
         Consulta::Q_RelatorioSinteticoCliente,
         {{"VENDA_LIQUIDA1", "0"},
          {"PRECO_GERAL", "0"},
          {"PRECO_CLIENTE", "0"},
          {"VENDA_LIQUIDA_UNIT_CLIENTE", "0"},
          {"VENDA_LIQUIDA_UNIT_GERAL", "0"},
          {"APURACAO_UNITARIO_GERAL", "0"},
          {"APURACAO_UNITARIO_CLIENTE", "0"},
          {"PERC_MARGEM", "0"},
          {"PERC_MARGEM_CLIENTE", "0"},
          {"PERCENTUAL_LUCRO_CLIENTE", "0"},
          {"PERCENTUAL_LUCRO_GERAL", "0"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        isolado([&] {
            custo("hist_custo_medio", "10", "2026-03-01", "3");
            for (const Colunas& i : c.itens)
                item(i);
            const Resultado r = abre(c.consulta);
            ASSERT_EQ(r.size(), 1u);
            confere(r[0], c.esperado);
        });
    }
}

// A client's unit costs over a zero quantity: one product sold, another by the
// unit taken back.
TEST_F(VendasSinteticas, AClientsUnitCostOverAZeroQuantityGivesZero) {
    custo("hist_custo_medio", "10", "2026-03-01", "3");
    custo("hist_custo_medio", "20", "2026-03-01", "1");
    item();
    item(produtoVinte({{"quantidade_unitaria", "-10"}, {"valor_produto_item", "-100"}}));
    const Resultado r = abre(Consulta::Q_RelatorioSinteticoCliente);
    ASSERT_EQ(r.size(), 2u);
    for (const sqltest::Linha& l : r)
        confere(l, {{"QUANTIDADE_CLIENTE", "0"},
                    {"TOTAL_CUSTO_CLIENTE", "20"},
                    {"CUSTO_CLIENTE", "0"},
                    {"CUSTO_GERAL", "0"}});
}

TEST_F(VendasSinteticas, HeaderColumns) {
    item();
    Execucao e;
    e.filtros.agente = 5;
    e.filtros.cliente = 10;
    e.filtros.linhas = {"L1"};
    for (const Consulta consulta : kConsultas) {
        SCOPED_TRACE(report::NomeConsulta(consulta).toStdString());
        Resultado r = abre(consulta, e);
        ASSERT_EQ(r.size(), 1u);
        confere(r[0], {{"P_CODIGO_REPRESENTANTE", "5"}, // the code alone
                       {"P_CODIGO_CLIENTE", "10 - Dez"},
                       {"P_LINHA", "L1 - Linha Um"},
                       {"P_ESTADO", "<Todos>"},
                       {"P_CFOP", "<Todas>"},
                       {"P_CODIGO_ALMOXARIFADO", "1 - Central"},
                       {"P_DATA_INICIAL", "2026-03-01 00:00:00"}});
        r = abre(consulta);
        ASSERT_EQ(r.size(), 1u);
        confere(r[0], {{"P_CODIGO_REPRESENTANTE", "<Todos>"},
                       {"P_CODIGO_CLIENTE", "<Todos>"},
                       {"P_LINHA", "<Todas>"}});
    }
}

} // namespace
