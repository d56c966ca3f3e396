// Sales lines and the analytic sales query (Q_Relatorio): which invoiced items
// count, how each value of a line is computed, the titles folded back per
// invoice, costs and rounding, the break captions and the window totals.
#include "base_relatorio.h"

#include <functional>

namespace {

using report::Consulta;
using sqltest::Colunas;
using sqltest::Esperado;
using sqltest::Execucao;
using sqltest::Muda;
using sqltest::Resultado;

class Vendas : public sqltest::BaseRelatorio {};

// Each case starts from the default item, which passes every filter, and changes one item column
// or one filter. The period runs from 2026-03-01 00:00:00 through 2026-03-31 23:59:59, so a
// billing at midnight of April 1 falls outside, as does one a second before March 1. A
// blank-padded state still matches. A product code stored as '010' matches the numeric filter 10.
TEST_F(Vendas, AnItemCountsOnlyWhenEveryFilterLetsItThrough) {
    struct Caso {
        const char* nome;
        Colunas item;
        Muda muda;
        bool conta;
    };
    // A null client counts only while no client is chosen. A null CFOP, or one of "-", never
    // counts. A return (operation 'D') never enters this query. A transfer (operation 'R') needs
    // the Transferencias or VendasETransferencias option. Entry categories leave sales unfiltered,
    // and a state absent from the state table drops the item.
    const Caso casos[] = {
        {"billed at midnight of the first day",
         {{"data_faturamento", "'2026-03-01 00:00:00'"}},
         {},
         true},
        {"billed at 23:59:59 of the last day",
         {{"data_faturamento", "'2026-03-31 23:59:59'"}},
         {},
         true},
        {"billed at midnight after the last day",
         {{"data_faturamento", "'2026-04-01 00:00:00'"}},
         {},
         false},
        {"billed the second before the first day",
         {{"data_faturamento", "'2026-02-28 23:59:59'"}},
         {},
         false},
        {"a client without a state", {{"uf_cliente", "null"}}, {}, false},
        {"a state missing from the state table", {{"uf_cliente", "'RJ'"}}, {}, false},
        {"another state chosen", {}, [](Execucao& e) { e.filtros.uf = "SP"; }, false},
        {"the state typed with blanks", {}, [](Execucao& e) { e.filtros.uf = " MS "; }, true},
        {"no client and none chosen", {{"codigo_cliente", "null"}}, {}, true},
        {"no client and one chosen",
         {{"codigo_cliente", "null"}},
         [](Execucao& e) { e.filtros.cliente = 10; },
         false},
        {"another client chosen", {}, [](Execucao& e) { e.filtros.cliente = 11; }, false},
        {"no agent and one chosen",
         {{"codigo_representante", "null"}},
         [](Execucao& e) { e.filtros.agente = 5; },
         false},
        {"its agent chosen", {}, [](Execucao& e) { e.filtros.agente = 5; }, true},
        {"no order and one chosen", {}, [](Execucao& e) { e.filtros.pedido = 7; }, false},
        {"its order chosen",
         {{"sequencial_pedido", "7"}},
         [](Execucao& e) { e.filtros.pedido = 7; },
         true},
        {"its product chosen, code with a leading zero",
         {{"codigo_produto", "'010'"}},
         [](Execucao& e) { e.filtros.produto = 10; },
         true},
        {"another product chosen", {}, [](Execucao& e) { e.filtros.produto = 20; }, false},
        {"no fiscal item", {{"cfop", "-"}}, {}, false},
        {"a null CFOP, none chosen", {{"cfop", "null"}}, {}, false},
        {"another CFOP chosen", {}, [](Execucao& e) { e.filtros.cfop = 5405; }, false},
        {"its CFOP chosen", {}, [](Execucao& e) { e.filtros.cfop = 5102; }, true},
        {"a cancelled invoice", {{"situacao_nota", "'C'"}}, {}, false},
        {"a refused invoice", {{"situacao_nota", "'R'"}}, {}, false},
        {"a transfer, sales only", {{"operacao_categoria", "'R'"}}, {}, false},
        {"a transfer, transfers only",
         {{"operacao_categoria", "'R'"}},
         [](Execucao& e) { e.filtros.vendas = report::CategoriaVenda::Transferencias; },
         true},
        {"a sale, transfers only",
         {},
         [](Execucao& e) { e.filtros.vendas = report::CategoriaVenda::Transferencias; },
         false},
        {"a transfer, both",
         {{"operacao_categoria", "'R'"}},
         [](Execucao& e) { e.filtros.vendas = report::CategoriaVenda::VendasETransferencias; },
         true},
        {"a return", {{"operacao_categoria", "'D'"}}, {}, false},
        {"an unknown cost warehouse", {}, [](Execucao& e) { e.filtros.almoxarifado = 9; }, false},
        {"another company listed", {}, [](Execucao& e) { e.filtros.empresas = {"2"}; }, false},
        {"its company listed",
         {},
         [](Execucao& e) {
             // The item's company 1 is listed second and the item still counts: a list matches
             // when any of its codes is the item's company.
             e.filtros.empresas = {"2", "1"};
         },
         true},
        {"another exit category listed",
         {},
         [](Execucao& e) { e.filtros.categoriasSaida = {"2"}; },
         false},
        {"its exit category listed",
         {},
         [](Execucao& e) { e.filtros.categoriasSaida = {"1"}; },
         true},
        {"entry categories do not filter sales",
         {},
         [](Execucao& e) { e.filtros.categoriasEntrada = {"2"}; },
         true},
        {"another product line listed", {}, [](Execucao& e) { e.filtros.linhas = {"L2"}; }, false},
        {"its product line listed", {}, [](Execucao& e) { e.filtros.linhas = {"L1"}; }, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The QUANTIDADE check of 10 holds only if each case sees its own item alone and nothing
        // left over from an earlier case.
        isolado([&] {
            item(c.item);
            Execucao e;
            if (c.muda)
                c.muda(e);
            const Resultado r = abre(Consulta::Q_Relatorio, e);
            // ASSERT_EQ inside the lambda returns from the lambda only. A wrong count therefore
            // skips this case's quantity check, and the loop goes on with the next case.
            ASSERT_EQ(r.size(), c.conta ? 1u : 0u);
            if (c.conta) {
                // A counted item must show the default's 10 units, so the joins to the filter
                // tables did not repeat it.
                EXPECT_EQ(r[0]["QUANTIDADE"], "10");
            }
        });
    }
}

// The default item: 10 units ("UN"), 25 kg, goods 100, invoice freight 0,
// item freight 2, no order item, nothing else: gross 100, net 98.
TEST_F(Vendas, ValuesOfALine) {
    // Returns a setup step that creates item 1 of order 7 with the given price and commission. A
    // sales item reaches that order item only when it also carries sequencial_pedido 7.
    auto pedido = [this](const char* preco, const char* comissao) {
        return [=, this] { itemPedido(7, 1, preco, comissao); };
    };
    // The managerial option prices by the order item. The commercial option takes the goods value
    // plus the invoice freight, so 100 + 5 gives gross 105.
    const auto gerencial = [](Execucao& e) {
        e.filtros.opcaoValor = report::OpcaoValor::Gerencial;
    };
    // Managerial: 10.5 x 10 units + invoice freight 5 = 110, price 110 / 10 = 11, net 110 - item
    // freight 2 = 108. For KG the price multiplies the 25 kg instead: 262.5. Export: gross 10 x
    // 100 = 1000, commission 5 % of (1000 + freight 50) = 52.5, net 1000 - 50 - 52.5 = 897.5; the
    // invoice's commission of 9 is ignored. MS: 9 - retention 3 - FUNDERSUL 1.5 = 4.5. No unit:
    // gross 10.5 x 10 = 105, price 105 / 25 kg = 4.2, net per weight (105 - 2) / 25 = 4.12.
    const std::vector<sqltest::Caso> casos{
        {"commercial: the goods value and the invoice freight",
         {},
         {{"valor_frete_nota", "5"}},
         [](Execucao& e) { e.filtros.opcaoValor = report::OpcaoValor::Comercial; },
         {{"VENDA_BRUTA", "105"}, {"PRECO", "10.5"}, {"VENDA_LIQUIDA", "103"}}},
        {"managerial: the order price by the quantity",
         pedido("10.5", "0"),
         {{"sequencial_pedido", "7"}, {"valor_frete_nota", "5"}},
         gerencial,
         {{"VENDA_BRUTA", "110"}, {"PRECO", "11"}, {"VENDA_LIQUIDA", "108"}}},
        {"managerial: the order price by the weight for KG",
         pedido("10.5", "0"),
         {{"sequencial_pedido", "7"}, {"codigo_unidade_medida", "'KG'"}},
         gerencial,
         {{"VENDA_BRUTA", "262.5"}, {"PRECO", "10.5"}, {"VENDA_LIQUIDA", "260.5"}}},
        {"managerial: a null order price falls back to the goods value",
         pedido("null", "0"),
         {{"sequencial_pedido", "7"}},
         gerencial,
         {{"VENDA_BRUTA", "100"}, {"VENDA_LIQUIDA", "98"}}},
        {"a null invoice freight leaves gross and net null",
         {},
         {{"valor_frete_nota", "null"}},
         {},
         {{"VENDA_BRUTA", "null"}, {"PRECO", "null"}, {"VENDA_LIQUIDA", "null"}, {"FRETE", "2"}}},
        {"no freight of its own and no share: null freight, null net",
         {},
         {{"valor_frete", "0"}, {"sequencial_romaneio", "3"}},
         {},
         {{"FRETE", "null"}, {"VENDA_LIQUIDA", "null"}, {"VENDA_BRUTA", "100"}}},
        {"the invoice's commission",
         {},
         {{"comissao", "3"}},
         {},
         {{"COMISSAO", "3"}, {"VENDA_LIQUIDA", "95"}}},
        {"an export client: 5 % of the order value and the item freight",
         pedido("10", "5"),
         {{"uf_cliente", "'EX'"},
          {"sequencial_pedido", "7"},
          {"quantidade_unitaria", "100"},
          {"valor_frete", "50"},
          {"comissao", "9"}},
         gerencial,
         {{"COMISSAO", "52.5"}, {"VENDA_BRUTA", "1000"}, {"VENDA_LIQUIDA", "897.5"}}},
        {"an export client without an order item: no commission",
         {},
         {{"uf_cliente", "'EX'"}, {"comissao", "9"}},
         {},
         {{"COMISSAO", "0"}, {"VENDA_LIQUIDA", "98"}}},
        {"ICMS from its own cost",
         {},
         {{"valor_custo_icms", "7"}},
         {},
         {{"ICMS", "7"}, {"VENDA_LIQUIDA", "91"}}},
        {"ICMS recovered is no cost",
         {},
         {{"valor_custo_icms", "7"}},
         [](Execucao& e) { e.filtros.apurarIcms = true; },
         {{"ICMS", "0"}, {"VENDA_LIQUIDA", "98"}}},
        {"issued in MS without a cost of ICMS: FUNDERSUL and retention",
         {},
         {{"estado_emissao", "'MS'"},
          {"valor_retencao", "3"},
          {"valor_fundersul", "1.5"},
          {"valor_icms", "9"}},
         {},
         {{"ICMS", "4.5"}, {"VENDA_LIQUIDA", "93.5"}}},
        {"issued in MS with a negative retention: the ICMS",
         {},
         {{"estado_emissao", "'MS'"},
          {"valor_retencao", "-1"},
          {"valor_fundersul", "1.5"},
          {"valor_icms", "9"}},
         {},
         {{"ICMS", "9"}}},
        {"issued in MS with no retention: the ICMS",
         {},
         {{"estado_emissao", "'MS'"}, {"valor_fundersul", "1.5"}, {"valor_icms", "9"}},
         {},
         {{"ICMS", "9"}}},
        {"issued in MS, ICMS recovered",
         {},
         {{"estado_emissao", "'MS'"}, {"valor_retencao", "3"}, {"valor_icms", "9"}},
         [](Execucao& e) { e.filtros.apurarIcms = true; },
         {{"ICMS", "0"}}},
        {"a null cost of ICMS leaves ICMS and net null",
         {},
         {{"valor_custo_icms", "null"}},
         {},
         {{"ICMS", "null"}, {"VENDA_LIQUIDA", "null"}}},
        {"ST/IPI and accessory expenses join the gross and come off the net",
         {},
         {{"icms_st", "4"}, {"valor_ipi", "6"}, {"despesas_acessorias", "3"}},
         {},
         {{"STIPI", "10"},
          {"DESPESAS_ACESSORIAS", "3"},
          {"VENDA_BRUTA", "113"},
          {"VENDA_LIQUIDA", "98"}}},
        {"discounts and PIS/COFINS come off the net",
         {},
         {{"desconto_item", "1"},
          {"desconto_contratual", "2"},
          {"valor_pis", "0.5"},
          {"valor_cofins", "1.5"}},
         {},
         {{"DESCONTO", "3"}, {"PIS_COFINS", "2"}, {"VENDA_BRUTA", "100"}, {"VENDA_LIQUIDA", "93"}}},
        {"no basis: net 0, the other values still count",
         {},
         {{"codigo_unidade_medida", "'KG'"}, {"quantidade_peso", "0"}},
         {},
         {{"VENDA_BRUTA", "100"}, {"FRETE", "2"}, {"PRECO", "0"}, {"VENDA_LIQUIDA", "0"}}},
        {"no gross sale: net is minus the freight",
         {},
         {{"valor_produto_item", "0"}},
         {},
         {{"VENDA_BRUTA", "0"}, {"VENDA_LIQUIDA", "-2"}}},
        {"no unit: prices by the quantity, unit values by the weight",
         pedido("10.5", "0"),
         {{"sequencial_pedido", "7"}, {"codigo_unidade_medida", "null"}},
         gerencial,
         {{"VENDA_BRUTA", "105"}, {"PRECO", "4.2"}, {"VENDA_LIQUIDA1", "4.12"}}},
    };
    // The cases hand their item columns to this callback, which inserts them as one sales item.
    confereCasos(Consulta::Q_Relatorio, casos, [this](const Colunas& c) { return item(c); });
}

TEST_F(Vendas, FreightFromTheLoadListWhenTheItemHasNone) {
    // The item has no freight of its own but belongs to load list 3. Its share of 7 from that list
    // stands in for the freight, so net is gross 100 - 7 = 93. Without the share, freight and net
    // come out null, as in ValuesOfALine.
    const qint64 id = item({{"valor_frete", "0"}, {"sequencial_romaneio", "3"}});
    rateio(3, id, "7");
    const Resultado r = abre(Consulta::Q_Relatorio);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["FRETE"], "7");
    EXPECT_EQ(r[0]["VENDA_LIQUIDA"], "93");
}

// Two items of one invoice alike in every column, the invoice with three
// titles: both items count, each with the invoice's average term.
TEST_F(Vendas, TitlesFoldBackPerInvoiceAndEveryItemCountsOnce) {
    // Two identical items of invoice 500 meet three titles each. If the titles were not folded per
    // invoice, the quantity would be 2 x 3 x 10 + 10 = 70 rather than 30, and gross 700 rather
    // than 300.
    item({{"sequencial_nota_saida", "500"}});
    item({{"sequencial_nota_saida", "500"}});
    // Each title is dated 2026-03-10 and falls due 30, 60 and 90 days later.
    for (const char* vencimento : {"2026-04-09", "2026-05-09", "2026-06-08"})
        titulo(500, "2026-03-10", vencimento);
    // same product, an invoice without titles: no term of its own
    item({{"sequencial_nota_saida", "501"}});
    const Resultado r = abre(Consulta::Q_Relatorio);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["QUANTIDADE"], "30");
    EXPECT_EQ(r[0]["VENDA_BRUTA"], "300");
    EXPECT_EQ(r[0]["VENDA_LIQUIDA"], "294");
    EXPECT_EQ(r[0]["PRAZO_MEDIO"],
              "60"); // (30 + 60 + 90) / 3 per item, over the two items that have one
    // The general term is also 60, so the item of invoice 501, which has no title, does not pull
    // the average toward 0.
    EXPECT_EQ(r[0]["PRAZO_MEDIO_GERAL"], "60");
}

TEST_F(Vendas, TitleTermsAreWholeDaysBeforeTheyAreAveraged) {
    item({{"sequencial_nota_saida", "600"}});
    item({{"sequencial_nota_saida", "601"}});
    item({{"sequencial_nota_saida", "602"}});
    // Invoices 600 and 601 each get a 12-hour term that counts as 1 day, and invoice 602 a 0-hour
    // term, so the three items average the whole days 1, 1 and 0.
    titulo(600, "2026-03-10 00:00", "2026-03-10 12:00"); // half a day: 1
    titulo(601, "2026-03-10 00:00", "2026-03-10 12:00");
    titulo(602, "2026-03-10 00:00", "2026-03-10 00:00");
    EXPECT_EQ(abre(Consulta::Q_Relatorio)[0]["PRAZO_MEDIO"], "1"); // 2/3, not 1/3
}

TEST_F(Vendas, NoTermWithoutTitles) {
    item();
    // Without titles the term is null rather than 0, which keeps such items out of the term
    // averages.
    EXPECT_EQ(abre(Consulta::Q_Relatorio)[0]["PRAZO_MEDIO"], "null");
}

// The cost comes from the capote history first and then from the plain one, each only for the
// item's company and dated no later than the billing. With no cost found it is 0. Capote 2 over
// plain 3 gives cost 10 x 2 = 20 and profit 98 - 20 = 78. A capote dated 2026-03-11 comes after
// the billing, so the plain 3 applies.
TEST_F(Vendas, CostAtTheStoredBillingDateRoundedPerLine) {
    const std::vector<sqltest::Caso> casos{
        {"the capote cost before the plain one",
         [this] {
             custo("hist_custo_medio_capote", "10", "2026-03-01", "2");
             custo("hist_custo_medio", "10", "2026-03-01", "3");
         },
         {},
         {},
         {{"CUSTO", "2"}, {"CUSTO_TOTAL", "20"}, {"LUCRO_TOTAL", "78"}}},
        {"the plain cost when the capote has none at that date",
         [this] {
             custo("hist_custo_medio_capote", "10", "2026-03-11", "2");
             custo("hist_custo_medio", "10", "2026-03-01", "3");
         },
         {},
         {},
         {{"CUSTO", "3"}, {"CUSTO_TOTAL", "30"}}},
        {"no cost at all: 0",
         {},
         {},
         {},
         {{"CUSTO", "0"}, {"CUSTO_TOTAL", "0"}, {"LUCRO_TOTAL", "98"}}},
        {"another company's cost does not count",
         [this] { custo("hist_custo_medio", "10", "2026-03-01", "3", 2); },
         {},
         {},
         {{"CUSTO", "0"}}},
        {"dates not grouped: the line shows 1800, the cost is the billing date's",
         [this] { custo("hist_custo_medio", "10", "2026-03-10 10:00", "3"); },
         {},
         {},
         {{"DATA_FATURAMENTO", "1800-01-01 00:00:00"}, {"CUSTO", "3"}}},
        {"dates grouped: the line shows its billing day, the cost is the billing's",
         [this] { custo("hist_custo_medio", "10", "2026-03-10 10:00", "3"); },
         {},
         [](Execucao& e) { e.filtros.agruparFaturamento = true; },
         {{"DATA_FATURAMENTO", "2026-03-10 00:00:00"}, {"CUSTO", "3"}}},
        {"the unit cost rounds to 3 decimals before it meets the basis",
         [this] { custo("hist_custo_medio", "10", "2026-03-01", "1.0005"); },
         {{"quantidade_unitaria", "3"}},
         {},
         {{"CUSTO", "1.001"}, {"CUSTO_TOTAL", "3.003"}}},
    };
    // The ungrouped line shows the fixed 1800-01-01 while its cost still uses the stored billing
    // time. A unit cost of 1.0005 rounds to 1.001 before it meets the 3 units, giving 3.003.
    confereCasos(Consulta::Q_Relatorio, casos, [this](const Colunas& c) { return item(c); });
}

// The day groups of the layout are billing days: billings of one day at
// different times share their row.
TEST_F(Vendas, BillingsOfOneDayShareTheirDayGroup) {
    // Two billings on 2026-03-10, at 08:00 and 17:30, and one on the next day. With grouping by
    // billing, the first two share the row for 2026-03-10 at midnight: 20 units.
    item({{"data_faturamento", "'2026-03-10 08:00:00'"}});
    item({{"data_faturamento", "'2026-03-10 17:30:00'"}});
    item({{"data_faturamento", "'2026-03-11 08:00:00'"}});
    Execucao e;
    e.filtros.agruparFaturamento = true;
    const Resultado r = abre(Consulta::Q_Relatorio, e);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["DATA_FATURAMENTO"], "2026-03-10 00:00:00");
    EXPECT_EQ(r[0]["QUANTIDADE"], "20");
    // Rows come in date order, and the row for the 11th totals only its single item of 10 units.
    EXPECT_EQ(r[1]["QUANTIDADE_GERAL_DATA"], "10");
}

// Line costs round to 4 decimals and their sum to 3; gross sales round per
// line for the row and stay unrounded in the totals.
TEST_F(Vendas, RoundingOfEachLevel) {
    // Each KG line's basis is its weight of 0.3333, so the row's basis is 0.6666. Each line's cost
    // is 1.001 x 0.3333 = 0.3336333.
    custo("hist_custo_medio", "10", "2026-03-01", "1.001");
    for (int i = 0; i < 2; ++i)
        item({{"codigo_unidade_medida", "'KG'"},
              {"quantidade_peso", "0.3333"},
              {"valor_produto_item", "10.0004"}});
    // Here only the sum rounds to 3 decimals, giving 0.667. Rounding each line to 3 first, as the
    // synthetic rows do, would give 2 x 0.334 = 0.668.
    const Resultado r = abre(Consulta::Q_Relatorio);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["CUSTO_TOTAL"], "0.667"); // 2 x round(0.33363330, 4) = 0.6672
    EXPECT_EQ(r[0]["CUSTO"], "1.0009");      // 0.6672 / 0.6666
    // Each line's gross of 10.0004 rounds to 10 before the row adds them, while the general total
    // keeps 20.0008.
    EXPECT_EQ(r[0]["VENDA_BRUTA"], "20");
    EXPECT_EQ(r[0]["VENDA_BRUTA_GERAL"], "20.0008");
    EXPECT_EQ(r[0]["VENDA_LIQUIDA"], "16.001");  // 2 x (10.0004 - 2)
    EXPECT_EQ(r[0]["VENDA_LIQUIDA1"], "24.004"); // 16.001 / 0.6666
}

TEST_F(Vendas, BreakColumnsAndCaptions) {
    item({{"data_faturamento", "'2026-03-10'"}});
    // The second item has no client, agent 6, state SP and CFOP 5405, so every break format puts
    // the two items in separate rows. The missing client leaves both code and name empty in
    // "Cliente:  - ".
    item({{"codigo_cliente", "null"},
          {"nome_fantasia_cliente", "null"},
          {"codigo_representante", "6"},
          {"razao_social_representante", "'Agente Seis'"},
          {"uf_cliente", "'SP'"},
          {"cfop", "5405"}});
    struct Caso {
        report::FormatoQuebra quebra;
        const char* primeira;
        const char* segunda;
    };
    const Caso casos[] = {
        {report::FormatoQuebra::Clientes, "Cliente: 10 - Dez", "Cliente:  - "},
        {report::FormatoQuebra::UF, "Estado: Mato Grosso do Sul", "Estado: São Paulo"},
        {report::FormatoQuebra::CFOP, "Cfop: 5102", "Cfop: 5405"},
        {report::FormatoQuebra::AgenteVenda, "Agente: 5 - Agente Cinco", "Agente: 6 - Agente Seis"},
    };
    // Row order depends on the break, so the captions are sorted before they are compared.
    for (const Caso& c : casos) {
        Execucao e;
        e.filtros.quebra = c.quebra;
        const Resultado r = abre(Consulta::Q_Relatorio, e);
        ASSERT_EQ(r.size(), 2u);
        QStringList legendas{r[0]["DESCRICAO_GRUPO_QUEBRA"], r[1]["DESCRICAO_GRUPO_QUEBRA"]};
        legendas.sort();
        QStringList esperadas{c.primeira, c.segunda};
        esperadas.sort();
        EXPECT_EQ(legendas, esperadas);
    }
    Execucao e;
    e.filtros.quebra = report::FormatoQuebra::UF;
    const Resultado r = abre(Consulta::Q_Relatorio, e);
    EXPECT_EQ(r[0]["CODIGO_QUEBRA"], "2"); // states numbered by abbreviation: EX, MS, SP
    EXPECT_EQ(r[1]["CODIGO_QUEBRA"], "3");
}

// Two days, two breaks on the first: rows come by date, break description and
// product description, and every row carries its break-day, day and report
// totals; the break-day commission follows the row's own.
TEST_F(Vendas, WindowTotalsOverBreakDayDayAndReport) {
    // Day 2 holds client 10 with products 10 and 20 (KG), plus client 11. Day 3 holds client 10
    // again with gross 50. With freight 2 per item, client 10's day-2 net is 200 - 4 - commission
    // 3 = 193 and client 11's is 100 - 2 - 1 = 97. Day 2 nets 300 - 6 - 4 = 290, and the report
    // nets 290 + 48 = 338.
    item({{"data_faturamento", "'2026-03-02'"}, {"comissao", "3"}});
    item({{"data_faturamento", "'2026-03-02'"},
          {"sequencial_produto", "2"},
          {"codigo_produto", "'20'"},
          {"descricao_produto", "'Produto Vinte'"},
          {"codigo_unidade_medida", "'KG'"}});
    item({{"data_faturamento", "'2026-03-02'"},
          {"codigo_cliente", "11"},
          {"nome_fantasia_cliente", "'Onze'"},
          {"comissao", "1"}});
    item({{"data_faturamento", "'2026-03-03'"}, {"valor_produto_item", "50"}});
    Execucao e;
    e.filtros.agruparFaturamento = true;
    const Resultado r = abre(Consulta::Q_Relatorio, e);
    ASSERT_EQ(r.size(), 4u);
    // VENDA_LIQUIDA_UNITARIO_AGENTE divides the break-day net by the row's basis: 193 / 20 units =
    // 9.65, 193 / 50 kg = 3.86, 97 / 10 = 9.7 and 48 / 10 = 4.8. The commission totals show 0 on
    // rows whose own commission is 0, even when their break or day has one.
    const std::vector<std::pair<const char*, QStringList>> colunas{
        {"DATA_FATURAMENTO",
         {"2026-03-02 00:00:00", "2026-03-02 00:00:00", "2026-03-02 00:00:00",
          "2026-03-03 00:00:00"}},
        {"DESCRICAO_QUEBRA", {"Dez", "Dez", "Onze", "Dez"}},
        {"DESCRICAO_PRODUTO", {"Produto Dez", "Produto Vinte", "Produto Dez", "Produto Dez"}},
        {"QUANTIDADE_GERAL_AGENTE", {"20", "20", "10", "10"}},
        {"QUANTIDADE_GERAL_DATA", {"30", "30", "30", "10"}},
        {"QUANTIDADE_GERAL", {"40", "40", "40", "40"}},
        {"PESO_GERAL_AGENTE", {"50", "50", "25", "25"}},
        {"VENDA_BRUTA_GERAL_AGENTE", {"200", "200", "100", "50"}},
        {"VENDA_BRUTA_GERAL_DATA", {"300", "300", "300", "50"}},
        {"VENDA_BRUTA_GERAL", {"350", "350", "350", "350"}},
        // the break-day basis is chosen by the row's unit: 20 units, or 50 kg
        {"PRECO_GERAL_AGENTE", {"10", "4", "10", "5"}},
        {"COMISSAO_GERAL_AGENTE", {"3", "0", "1", "0"}},
        {"COMISSAO_GERAL_DATA", {"4", "0", "4", "0"}},
        {"COMISSAO_GERAL", {"4", "4", "4", "4"}},
        {"VENDA_LIQUIDA_AGENTE", {"193", "193", "97", "48"}},
        {"TOTAL_VENDA_LIQUIDA_DATA", {"290", "290", "290", "48"}},
        {"TOTAL_VENDA_LIQUIDA_GERAL", {"338", "338", "338", "338"}},
        {"VENDA_LIQUIDA_UNITARIO_AGENTE", {"9.65", "3.86", "9.7", "4.8"}},
        {"FRETE_GERAL_DATA", {"6", "6", "6", "2"}},
    };
    // Values are indexed by row, so the expected order by date, break description and product
    // description is checked by every column.
    for (const auto& [coluna, valores] : colunas)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r[i][coluna], valores[i]) << coluna << " row " << i;
}

// Clients of one trade name are different breaks: each break's rows come
// together, or the report would print a client in pieces, each piece with the
// whole client's totals under it. Within a break, products of one description
// come in the order of their codes.
TEST_F(Vendas, BreaksOfOneNameKeepTheirRowsTogether) {
    // Every sale goes to the trade name 'Mesmo Nome', and its product code also serves as
    // sequencial_produto, so each call adds a distinct product.
    const auto venda = [this](const char* cliente, const char* codigo, const char* descricao) {
        item({{"codigo_cliente", cliente},
              {"nome_fantasia_cliente", "'Mesmo Nome'"},
              {"sequencial_produto", codigo},
              {"codigo_produto", codigo},
              {"descricao_produto", descricao}});
    };
    // Client 10 sells B (code 2) and two D products, codes 5 then 4. Client 11 sells C (3) and A
    // (1). The insertion is out of order, so only the query's sort can give the expected sequence.
    venda("11", "'3'", "'C'");
    venda("10", "'2'", "'B'");
    venda("11", "'1'", "'A'");
    venda("10", "'5'", "'D'");
    venda("10", "'4'", "'D'");
    const Resultado r = abre(Consulta::Q_Relatorio);
    ASSERT_EQ(r.size(), 5u);
    QStringList ordem;
    for (const sqltest::Linha& l : r)
        ordem << l["CODIGO_QUEBRA"] + ":" + l["CODIGO_PRODUTO"];
    // Client 10's rows come first, B before D by description, then 4 before 5 by code within D.
    // Client 11's rows follow, A before C.
    EXPECT_EQ(ordem, QStringList({"10:2", "10:4", "10:5", "11:1", "11:3"}));
}

// Where a divisor can be 0 for data a user can have, the column gives 0 and
// the report still opens: here a product sold and taken back in full (basis
// 0, gross 0) with a net value left by the freight.
TEST_F(Vendas, DivisionsByAZeroBasisOrGrossGiveZero) {
    item();
    // The second item takes back the first's 10 units and 100 gross but adds its own freight of 2.
    // Quantity and gross therefore sum to 0, while net is 0 - 4 = -4.
    item({{"quantidade_unitaria", "-10"}, {"valor_produto_item", "-100"}});
    const Resultado r = abre(Consulta::Q_Relatorio);
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], {{"QUANTIDADE", "0"},
                   {"VENDA_BRUTA", "0"},
                   {"VENDA_LIQUIDA", "-4"},
                   {"VENDA_LIQUIDA1", "0"},
                   {"VENDA_LIQUIDA_DATA", "0"},
                   {"VENDA_LIQUIDA_GERAL", "0"},
                   {"CUSTO_GERAL", "0"},
                   {"LUCRO_UNITARIO_GERAL", "0"},
                   {"PERCENTUAL_LUCRO_TOTAL_AGENTE", "0"},
                   {"PERCENTUAL_LUCRO_TOTAL_DATA", "0"},
                   {"PERCENTUAL_LUCRO_TOTAL_GERAL", "0"}});
}

// A break-day with a cost but no quantity: one product sold, another by the
// unit taken back.
TEST_F(Vendas, UnitCostsOverAZeroBasisGiveZero) {
    // Product 10 sold costs 10 x 3 = 30, and product 20 taken back costs -10 x 1 = -10. The day's
    // cost is thus 20, while the break-day quantity is 10 - 10 = 0, so every unit cost over that
    // basis shows 0 on both rows.
    custo("hist_custo_medio", "10", "2026-03-01", "3");
    custo("hist_custo_medio", "20", "2026-03-01", "1");
    item();
    item({{"sequencial_produto", "2"},
          {"codigo_produto", "'20'"},
          {"descricao_produto", "'Produto Vinte'"},
          {"quantidade_unitaria", "-10"},
          {"valor_produto_item", "-100"}});
    const Resultado r = abre(Consulta::Q_Relatorio);
    ASSERT_EQ(r.size(), 2u);
    for (const sqltest::Linha& l : r)
        confere(l, {{"QUANTIDADE_GERAL_AGENTE", "0"},
                    {"CUSTO_TOTAL_GERAL_DATA", "20"},
                    {"CUSTO_GERAL_AGENTE", "0"},
                    {"CUSTO_GERAL_DATA", "0"},
                    {"CUSTO_GERAL", "0"}});
}

TEST_F(Vendas, HeaderColumnsNameTheFilters) {
    item({{"sequencial_pedido", "7"}});
    Resultado r = abre(Consulta::Q_Relatorio);
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], {{"P_ESTADO", "<Todos>"},
                   {"P_CFOP", "<Todas>"},
                   {"P_CODIGO_REPRESENTANTE", "<Todos>"},
                   {"P_CODIGO_CLIENTE", "<Todos>"},
                   {"P_SEQUENCIAL_PEDIDO", "<Todos>"},
                   {"P_CODIGO_PRODUTO", "<Todos>"},
                   {"P_CODIGO_ALMOXARIFADO", "1 - Central"},
                   {"P_LINHA", "<Todas>"},
                   {"P_DATA_INICIAL", "2026-03-01 00:00:00"},
                   {"P_DATA_FINAL", "2026-03-31 00:00:00"}});
    // With filters set, most headers join the code to its description. The state shows its name,
    // and the CFOP and order show their bare numbers.
    Execucao e;
    e.filtros.uf = "MS";
    e.filtros.cfop = 5102;
    e.filtros.agente = 5;
    e.filtros.cliente = 10;
    e.filtros.pedido = 7;
    e.filtros.produto = 10;
    e.filtros.linhas = {"L1"};
    r = abre(Consulta::Q_Relatorio, e);
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], {{"P_ESTADO", "Mato Grosso do Sul"},
                   {"P_CFOP", "5102"},
                   {"P_CODIGO_REPRESENTANTE", "5 - Agente Cinco"},
                   {"P_CODIGO_CLIENTE", "10 - Dez"},
                   {"P_SEQUENCIAL_PEDIDO", "7"},
                   {"P_CODIGO_PRODUTO", "10 - Produto Dez"},
                   {"P_LINHA", "L1 - Linha Um"}});
    // No listed line gives <Todas> and a single one is named, but two lines give null.
    e.filtros.linhas = {"L1", "L2"};
    EXPECT_EQ(abre(Consulta::Q_Relatorio, e)[0]["P_LINHA"], "null");
}

} // namespace
