// The product summary of the analytic report (Q_ResumoProduto): rows per
// company, product and unit in code order, and the totals over all rows.
#include "base_relatorio.h"

namespace {

using report::Consulta;
using sqltest::Resultado;

class ResumoProduto : public sqltest::BaseRelatorio {};

TEST_F(ResumoProduto, OneRowPerCompanyProductAndDescriptionInCodeOrderThenCompany) {
    item({{"data_faturamento", "'2026-03-02'"}});
    item({{"data_faturamento", "'2026-03-20'"}}); // other day, same row
    item({{"codigo_empresa", "2"}, {"razao_social_empresa", "'Empresa Dois'"}});
    item({{"codigo_produto", "'9'"}, {"descricao_produto", "'Produto Nove'"}});
    item({{"codigo_produto", "'9'"}, {"descricao_produto", "'Produto Nove novo'"}});
    const Resultado r = abre(Consulta::Q_ResumoProduto);
    ASSERT_EQ(r.size(), 4u);
    // the code is text: "10" before "9"
    EXPECT_EQ(r[0]["CODIGO_PRODUTO"], "10");
    EXPECT_EQ(r[1]["CODIGO_PRODUTO"], "10");
    EXPECT_EQ(r[2]["DESCRICAO_PRODUTO"], "Produto Nove");
    EXPECT_EQ(r[3]["DESCRICAO_PRODUTO"], "Produto Nove novo");
    // one product of two companies: always in the companies' order
    EXPECT_EQ(r[0]["EMPRESA"], " 01 - Empresa Um");
    EXPECT_EQ(r[1]["EMPRESA"], " 02 - Empresa Dois");
    const sqltest::Linha& um = r[0];
    EXPECT_EQ(um["QUANTIDADE"], "20");
    EXPECT_EQ(um["QUANTIDADE_GERAL"], "50");
    EXPECT_EQ(um["VENDA_LIQUIDA"], "196");
    EXPECT_EQ(um["TOTAL_VENDA_LIQUIDA_GERAL"], "490");
}

// One product by the unit (10 units, net 98, cost 3 each) and one by weight
// (25 kg, net 98, cost 1 per kg): the general unit values divide by the total
// quantity or weight the row's unit picks, while the sums of bases mix both.
TEST_F(ResumoProduto, GeneralColumnsOverAllRows) {
    custo("hist_custo_medio", "10", "2026-03-01", "3");
    custo("hist_custo_medio", "20", "2026-03-01", "1");
    titulo(900, "2026-03-10", "2026-04-09");
    item({{"sequencial_nota_saida", "900"}});
    item({{"sequencial_produto", "2"},
          {"codigo_produto", "'20'"},
          {"descricao_produto", "'Produto Vinte'"},
          {"codigo_unidade_medida", "'KG'"}});
    const Resultado r = abre(Consulta::Q_ResumoProduto);
    ASSERT_EQ(r.size(), 2u);
    const std::vector<std::pair<const char*, QStringList>> colunas{
        {"CUSTO", {"3", "1"}},
        {"CUSTO_TOTAL", {"30", "25"}},
        {"PRECO", {"10", "4"}},
        {"PRECO_GERAL", {"10", "4"}},             // 200 / 20 units, 200 / 50 kg
        {"VENDA_LIQUIDA_GERAL", {"9.8", "3.92"}}, // 196 / 20, 196 / 50
        {"CUSTO_GERAL", {"2.75", "1.1"}},
        {"PESO_MEDIO_GERAL", {"2.5", "2.5"}},
        {"PORCENTAGEM_CUSTO", {"263.6364", "263.6364"}}, // (200 - 55) / 55
        {"PERC_LIQUIDA", {"98", "98"}},
        {"APURACAO_GERAL", {"141", "141"}},
        {"PERC_MARGEM", {"70.5", "70.5"}},
        {"LUCRO_TOTAL", {"68", "73"}},
        {"LUCRO_TOTAL_GERAL", {"141", "141"}},
        {"LUCRO_UNITARIO", {"6.8", "2.92"}},
        {"PRECO_MEDIO_GERAL", {"5.6", "5.6"}},    // 196 / (10 + 25)
        {"LUCRO_UNITARIO_GERAL", {"1.6", "1.6"}}, // (196 - 35 x (3 + 1)) / 35
        {"MEDIA_CUSTO", {"4.0286", "4.0286"}},    // 141 / 35
        {"PERCENTUAL_LUCRO_TOTAL", {"68", "73"}},
        {"PERCENTUAL_LUCRO_TOTAL_GERAL", {"70.5", "70.5"}},
        {"PRAZO_MEDIO", {"30", "null"}},
        {"PRAZO_MEDIO_GERAL", {"30", "30"}},
    };
    for (const auto& [coluna, valores] : colunas)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(r[i].como(coluna, valores[i]), valores[i]) << coluna << " row " << i;
}

// A product sold and taken back in full (basis 0, gross 0, net -4) and a
// second product sold by one company and returned by invoice in the other
// (basis, gross and cost over all rows 0): every division by such a sum gives
// 0 and the summary still opens.
TEST_F(ResumoProduto, DivisionsByZeroTotalsGiveZero) {
    custo("hist_custo_medio", "20", "2026-03-01", "3");
    custo("hist_custo_medio", "20", "2026-03-01", "3", 2);
    item();
    item({{"quantidade_unitaria", "-10"}, {"valor_produto_item", "-100"}});
    item({{"sequencial_produto", "2"}, {"codigo_produto", "'20'"}});
    item({{"sequencial_produto", "2"},
          {"codigo_produto", "'20'"},
          {"codigo_empresa", "2"},
          {"razao_social_empresa", "'Empresa Dois'"},
          {"quantidade_unitaria", "-10"},
          {"valor_produto_item", "-100"}});
    const Resultado r = abre(Consulta::Q_ResumoProduto);
    ASSERT_EQ(r.size(), 3u);
    confere(r[0],
            {{"VENDA_LIQUIDA", "-4"}, {"VENDA_LIQUIDA1", "0"}, {"PERCENTUAL_LUCRO_TOTAL", "0"}});
    for (const sqltest::Linha& l : r)
        confere(l, {{"QUANTIDADE_GERAL", "0"},
                    {"PRECO_GERAL", "0"},
                    {"VENDA_LIQUIDA_GERAL", "0"},
                    {"CUSTO_GERAL", "0"},
                    {"PORCENTAGEM_CUSTO", "0"},
                    {"PERC_MARGEM", "0"},
                    {"PRECO_MEDIO_GERAL", "0"},
                    {"MEDIA_CUSTO", "0"},
                    {"PERCENTUAL_LUCRO_TOTAL_GERAL", "0"}});
}

} // namespace
