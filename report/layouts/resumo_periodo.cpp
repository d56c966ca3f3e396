/*
 * Maps each grid column of the period lines to its returns and net columns in Q_Total, and works
 * out the net of the period when returns come in several units. LiquidoPeriodo first subtracts,
 * for each pair in kDiferencas, the returns column of every unit from the sales total. It then
 * derives the unit values, the profit and its percentage from those net sums alone. ColunasPeriodo
 * is a static table that both the period band's cells and its net-line variables read.
 */
#include "resumo_periodo.h"

#include "formulas.h"
#include "grade_analitica.h"

#include <array>

namespace report {

using rpt::Decimal;

// Built on the first call and returned by reference after that. Each entry names both a returns
// and a net column, so both sides print the same sixteen grid columns. Only LUCRO_UNITARIO sets
// its own format (kFmtValor).
const std::vector<ColunaPeriodo>& ColunasPeriodo() {
    static const std::vector<ColunaPeriodo> colunas{
        {"QUANTIDADE", "QUANTIDADE_GERAL_D", "QUANTIDADE_GERAL_L", nullptr},
        {"PESO", "PESO_GERAL_D", "PESO_GERAL_L", nullptr},
        {"VENDA_BRUTA", "VENDA_BRUTA_GERAL_D", "VENDA_BRUTA_GERAL_L", nullptr},
        {"FRETE", "FRETE_GERAL_D", "TOTAL_FRETE_GERAL_L", nullptr},
        {"COMISSAO", "COMISSAO_GERAL_D", "COMISSAO_GERAL_L", nullptr},
        {"ICMS", "ICMS_GERAL_D", "ICMS_GERAL_L", nullptr},
        {"PIS_COFINS", "PIS_COFINS_GERAL_D", "PIS_COFINS_GERAL_L", nullptr},
        {"STIPI", "STIPI_GERAL_D", "STIPI_GERAL_L", nullptr},
        {"DESCONTO", "DESCONTO_GERAL_D", "DESCONTO_GERAL_L", nullptr},
        {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS_GERAL_D", "DESPESAS_ACESSORIAS_GERAL_L",
         nullptr},
        {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL_D", "TOTAL_VENDA_LIQUIDA_GERAL_L",
         nullptr},
        {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNI_GERAL_D", "VENDA_LIQUIDA_UNI_GERAL_L", nullptr},
        {"CUSTO", "CUSTO_UNI_D", "CUSTO_UNI_L", nullptr},
        {"LUCRO_UNITARIO", "LUCRO_UNITARIO_D", "LUCRO_UNITARIO_L", kFmtValor},
        {"LUCRO_TOTAL", "LUCRO_TOTAL_D", "LUCRO_TOTAL_L", nullptr},
        {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_GERAL_D",
         "PERCENTUAL_LUCRO_TOTAL_GERAL_L", nullptr},
    };
    return colunas;
}

namespace {

// Net column <- sales total less the returns total of every unit.
struct Diferenca {
    const char* liquido;
    const char* venda;
    const char* devolucao;
};
// The twelve net columns written by plain subtraction. CUSTO_TOTAL_GERAL_L has no grid column of
// its own but feeds the unit cost and the profit values below. FRETE's net name is
// TOTAL_FRETE_GERAL_L, the same name ColunasPeriodo reads.
constexpr std::array<Diferenca, 12> kDiferencas{{
    {"QUANTIDADE_GERAL_L", "QUANTIDADE_GERAL", "QUANTIDADE_GERAL_D"},
    {"PESO_GERAL_L", "PESO_GERAL", "PESO_GERAL_D"},
    {"VENDA_BRUTA_GERAL_L", "VENDA_BRUTA_GERAL", "VENDA_BRUTA_GERAL_D"},
    {"TOTAL_FRETE_GERAL_L", "FRETE_GERAL", "FRETE_GERAL_D"},
    {"COMISSAO_GERAL_L", "COMISSAO_GERAL", "COMISSAO_GERAL_D"},
    {"ICMS_GERAL_L", "ICMS_GERAL", "ICMS_GERAL_D"},
    {"PIS_COFINS_GERAL_L", "PIS_COFINS_GERAL", "PIS_COFINS_GERAL_D"},
    {"STIPI_GERAL_L", "STIPI_GERAL", "STIPI_GERAL_D"},
    {"DESCONTO_GERAL_L", "DESCONTO_GERAL", "DESCONTO_GERAL_D"},
    {"DESPESAS_ACESSORIAS_GERAL_L", "DESPESAS_ACESSORIAS_GERAL", "DESPESAS_ACESSORIAS_GERAL_D"},
    {"TOTAL_VENDA_LIQUIDA_GERAL_L", "TOTAL_VENDA_LIQUIDA_GERAL", "TOTAL_VENDA_LIQUIDA_GERAL_D"},
    {"CUSTO_TOTAL_GERAL_L", "CUSTO_TOTAL_GERAL", "CUSTO_TOTAL_GERAL_D"},
}};

// A missing key yields a default Decimal through QHash::value, which is how an absent column
// counts as 0.
Decimal le(const Valores& v, const char* coluna) {
    return v.value(QString::fromLatin1(coluna));
}

} // namespace

Valores LiquidoPeriodo(const Valores& vendas, const std::vector<Valores>& devolucoes,
                       bool basePeso) {
    Valores l;
    // Example: QUANTIDADE_GERAL 100 in sales, with two units returning 5 and 3, gives
    // QUANTIDADE_GERAL_L 92. With no unit rows the net equals the sales total.
    for (const Diferenca& d : kDiferencas) {
        Decimal valor = le(vendas, d.venda);
        for (const Valores& unidade : devolucoes)
            valor -= le(unidade, d.devolucao);
        l.insert(QString::fromLatin1(d.liquido), valor);
    }
    const Decimal q = le(l, "QUANTIDADE_GERAL_L");
    const Decimal p = le(l, "PESO_GERAL_L");
    const Decimal n = le(l, "TOTAL_VENDA_LIQUIDA_GERAL_L");
    const Decimal c = le(l, "CUSTO_TOTAL_GERAL_L");
    const Decimal g = le(l, "VENDA_BRUTA_GERAL_L");
    // Every unit value of the line divides by the same basis, so a line sold
    // by weight without quantities still has its unit net and unit cost.
    const Decimal base = basePeso ? p : q;
    // Example on a quantity basis: n 920, c 700, q 92 gives unit net 10.000, unit cost 7.609
    // (700/92), unit profit 2.391 and total profit 220.000. With g 1000 the percentage is 22.000.
    // Unit profit and the percentage are guarded by n being zero, not by their own divisors.
    const bool semBase = base.isZero();
    l.insert(QStringLiteral("VENDA_LIQUIDA_UNI_GERAL_L"),
             semBase ? Decimal() : divide(n, base).rounded(3));
    l.insert(QStringLiteral("CUSTO_UNI_L"), semBase ? Decimal() : divide(c, base).rounded(3));
    l.insert(QStringLiteral("LUCRO_UNITARIO_L"),
             n.isZero() ? Decimal() : divide(n - c, base).rounded(3));
    l.insert(QStringLiteral("LUCRO_TOTAL_L"), (n - c).rounded(3));
    l.insert(QStringLiteral("PERCENTUAL_LUCRO_TOTAL_GERAL_L"),
             n.isZero() ? Decimal() : divide((n - c) * Decimal(100), g).rounded(3));
    return l;
}

} // namespace report
