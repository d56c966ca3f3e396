// The period totals of the analytic summary (Q_Total): returns and bonus
// shipments per unit, subtracted from the sales totals of Q_Relatorio's last
// row, and the unit values of both sides.
#include "base_relatorio.h"

namespace {

using sqltest::Colunas;
using sqltest::Execucao;
using sqltest::Resultado;

class Total : public sqltest::BaseRelatorio {};

// Sales: two items by the unit and one by weight (30 units, 75 kg, gross 300,
// freight 6, net 294). Returns: one by the unit and one by weight.
TEST_F(Total, EachUnitSubtractsItsOwnReturnsFromAllTheSales) {
    item();
    item();
    item({{"sequencial_produto", "2"},
          {"codigo_produto", "'20'"},
          {"codigo_unidade_medida", "'KG'"}});
    devolucao();
    devolucao({{"sequencial_produto", "2"},
               {"codigo_produto", "'20'"},
               {"codigo_unidade_medida", "'KG'"},
               {"quantidade_devolvida", "1"},
               {"peso_devolvido", "5"},
               {"valor_produto_item", "50"}});
    const Resultado r = abreTotal();
    ASSERT_EQ(r.size(), 2u);
    const sqltest::Linha& un = r[0]["UNIDADE"] == "UN" ? r[0] : r[1];
    const sqltest::Linha& kg = r[0]["UNIDADE"] == "UN" ? r[1] : r[0];
    confere(un, {{"QUANTIDADE_GERAL_D", "4"},
                 {"PESO_GERAL_D", "10"},
                 {"VENDA_BRUTA_GERAL_D", "100"},
                 {"FRETE_GERAL_D", "2"},
                 {"TOTAL_VENDA_LIQUIDA_GERAL_D", "98"},
                 {"VENDA_LIQUIDA_UNI_GERAL_D", "24.5"},
                 {"LUCRO_UNITARIO_D", "24.5"},
                 {"PERCENTUAL_LUCRO_TOTAL_GERAL_D", "98"},
                 {"QUANTIDADE_GERAL_L", "26"},
                 {"PESO_GERAL_L", "65"},
                 {"PESO_MEDIO_L", "2.5"},
                 {"VENDA_BRUTA_GERAL_L", "200"},
                 {"TOTAL_FRETE_GERAL_L", "4"},
                 {"TOTAL_VENDA_LIQUIDA_GERAL_L", "196"},
                 {"VENDA_LIQUIDA_UNI_GERAL_L", "7.538"}, // 196 / 26 units
                 {"LUCRO_TOTAL_L", "196"},
                 {"PERCENTUAL_LUCRO_TOTAL_GERAL_L", "98"}});
    confere(kg, {{"QUANTIDADE_GERAL_D", "1"},
                 {"PESO_GERAL_D", "5"},
                 {"TOTAL_VENDA_LIQUIDA_GERAL_D", "48"},
                 {"VENDA_LIQUIDA_UNI_GERAL_D", "9.6"}, // 48 / 5 kg
                 {"QUANTIDADE_GERAL_L", "29"},
                 {"PESO_GERAL_L", "70"},
                 {"TOTAL_VENDA_LIQUIDA_GERAL_L", "246"},
                 {"VENDA_LIQUIDA_UNI_GERAL_L", "3.514"}}); // 246 / 70 kg
}

TEST_F(Total, NoReturnsNoRow) {
    item();
    EXPECT_TRUE(abreTotal().empty());
}

TEST_F(Total, ReturnsAndBonusShipmentsOfThePeriod) {
    const std::vector<sqltest::Caso> casos{
        // a discount comes off the net once, through the deductions, and not off the gross
        {"a return's discount",
         {},
         {{"desconto_item", "5"}},
         {},
         {{"VENDA_BRUTA_GERAL_D", "100"},
          {"DESCONTO_GERAL_D", "5"},
          {"TOTAL_VENDA_LIQUIDA_GERAL_D", "93"}}},
        {"a return's ST/IPI comes off its net here",
         {},
         {{"icms_st", "10"}},
         {},
         {{"VENDA_BRUTA_GERAL_D", "110"}, {"TOTAL_VENDA_LIQUIDA_GERAL_D", "98"}}},
        {"no invoice freight in a return's gross",
         {},
         {{"valor_frete_nota", "5"}},
         {},
         {{"VENDA_BRUTA_GERAL_D", "100"}}},
        {"a return of a cancelled invoice counts",
         {},
         {{"situacao_nota", "'C'"}},
         {},
         {{"QUANTIDADE_GERAL_D", "4"}}},
        {"a return's cost at its billing date",
         [this] { custo("hist_custo_medio", "10", "2026-02-01", "2"); },
         {},
         {},
         {{"CUSTO_TOTAL_GERAL_D", "8"}, {"CUSTO_UNI_D", "2"}, {"LUCRO_TOTAL_D", "90"}}},
    };
    confereCasos(report::Consulta::Q_Total, casos,
                 [this](const Colunas& c) { return devolucao(c); });
}

TEST_F(Total, BonusShipmentsCountTheirICMSAndNetAndGoByBillingDate) {
    const std::vector<sqltest::Caso> casos{
        {"ICMS borne",
         {},
         {{"valor_custo_icms", "7"}},
         {},
         {{"ICMS_GERAL_D", "7"}, {"TOTAL_VENDA_LIQUIDA_GERAL_D", "91"}}},
        {"ICMS recovered",
         {},
         {{"valor_custo_icms", "7"}},
         [](Execucao& e) { e.filtros.apurarIcms = true; },
         {{"ICMS_GERAL_D", "0"}, {"TOTAL_VENDA_LIQUIDA_GERAL_D", "98"}}},
        {"billed in the period, moved after it",
         {},
         {{"data_movimento", "'2026-04-02'"}},
         {},
         {{"QUANTIDADE_GERAL_D", "10"}}},
    };
    confereCasos(report::Consulta::Q_Total, casos,
                 [this](const Colunas& c) { return bonificacao(c); });

    bonificacao({{"data_faturamento", "'2026-02-27'"}});
    EXPECT_TRUE(abreTotal().empty()) << "moved in the period but billed before it";
    // a return goes by its movement date, a bonus shipment by its billing date
    devolucao({{"data_faturamento", "'2026-03-05'"}, {"data_movimento", "'2026-04-02'"}});
    EXPECT_TRUE(abreTotal().empty()) << "a return billed in the period, moved after it";
}

// A return's ICMS follows the recovery option as its sale's does: with ICMS
// recovered neither side carries any, and the period's net ICMS is not taken
// below what the sales bore.
TEST_F(Total, ReturnsICMSFollowsTheRecoveryAsTheSales) {
    item({{"valor_custo_icms", "12"}});
    devolucao({{"valor_custo_icms", "4"}});
    struct Caso {
        bool recupera;
        const char* devolucoes;
        const char* liquido;
        const char* vendaLiquidaDevolucoes;
    };
    for (const Caso& c : {Caso{false, "4", "8", "94"}, Caso{true, "0", "0", "98"}}) {
        SCOPED_TRACE(c.recupera ? "recovered" : "borne");
        Execucao e;
        e.filtros.apurarIcms = c.recupera;
        const Resultado r = abreTotal(e);
        ASSERT_EQ(r.size(), 1u);
        confere(r[0], {{"ICMS_GERAL_D", c.devolucoes},
                       {"ICMS_GERAL_L", c.liquido},
                       {"TOTAL_VENDA_LIQUIDA_GERAL_D", c.vendaLiquidaDevolucoes}});
    }
}

// The sales totals travel as exact decimals, not through a floating point.
TEST_F(Total, SalesTotalsArriveExactly) {
    item({{"valor_produto_item", "1234567890.123456789"}});
    devolucao();
    const Resultado r = abreTotal();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["VENDA_BRUTA_GERAL_L"], "1234567790.123456789");
    EXPECT_EQ(r[0]["TOTAL_VENDA_LIQUIDA_GERAL_L"], "1234567790.123");
}

// A return at gross 0 carrying freight: its net is minus the freight while
// the gross is 0.
TEST_F(Total, APercentageOverAZeroGrossGivesZero) {
    devolucao({{"valor_produto_item", "0"}});
    const Resultado r = abreTotal();
    ASSERT_EQ(r.size(), 1u);
    confere(r[0], {{"VENDA_BRUTA_GERAL_D", "0"},
                   {"TOTAL_VENDA_LIQUIDA_GERAL_D", "-2"},
                   {"PERCENTUAL_LUCRO_TOTAL_GERAL_D", "0"},
                   {"PERC_MARGEM_CONTIBUICAO_D", "0"},
                   {"TOTAL_VENDA_LIQUIDA_GERAL_L", "2"}});
}

} // namespace
