/*
 * Computes the synthetic report's net totals, sales minus returns, from the general totals on the
 * current rows of the two pipelines. It then writes them into the report variables the design
 * names.
 */
#include "liquido_sintetico.h"

#include "formulas.h"
#include "report/report.h"

namespace report {

using rpt::Decimal;

ValoresLiquido CalculaLiquido(const rpt::Pipeline& s, const rpt::Pipeline& r,
                              const char* despesasGerais) {
    // Sales' column minus the returns' column of the same name, e.g. QUANTIDADE_GERAL 120 sold and
    // 20 returned gives 100.
    auto delta = [&](const char* coluna) {
        const QString c = QString::fromLatin1(coluna);
        return s.amount(c) - r.amount(c);
    };
    const Decimal cem(100);
    ValoresLiquido v;
    v[LiqQuantidade] = delta("QUANTIDADE_GERAL");
    v[LiqPeso] = delta("PESO_GERAL");
    v[LiqVendaBruta] = delta("VENDA_BRUTA_GERAL");
    // The returns' first row decides what the gross price is per.
    const bool porPeso = weightBasis(r.value(QStringLiteral("UNIDADE")));
    // Example: a net gross of 1,000 over 200 kg priced by weight gives 5 per kg; priced by unit,
    // it is divided by the quantity instead.
    v[LiqPreco] = divide(v[LiqVendaBruta], porPeso ? v[LiqPeso] : v[LiqQuantidade]);
    v[LiqComissao] = delta("COMISSAO_GERAL");
    v[LiqIcms] = delta("ICMS_GERAL");
    v[LiqPisCofins] = delta("PIS_COFINS_GERAL");
    v[LiqStIpi] = delta("STIPI_GERAL");
    // Freight and discount are the sales' alone: returns carry no discount and
    // their freight stays with the sale.
    v[LiqFrete] = s.amount(QStringLiteral("FRETE_GERAL"));
    v[LiqDesconto] = s.amount(QStringLiteral("DESCONTO_GERAL"));
    // Sales' expenses come from the column the design names, while returns always use
    // DESPESAS_ACESSORIAS_GERAL.
    v[LiqDespesas] = s.amount(QString::fromLatin1(despesasGerais)) -
                     r.amount(QStringLiteral("DESPESAS_ACESSORIAS_GERAL"));

    const Decimal liquidaGeral = delta("TOTAL_VENDA_LIQUIDA_GERAL");
    const Decimal custoTotal = delta("CUSTO_TOTAL_GERAL");
    // Unit values are per kilogram, whatever the unit.
    v[LiqVendaLiquidaUnitaria] = divide(liquidaGeral, v[LiqPeso]);
    v[LiqPercVendaLiquida] = divide(liquidaGeral, v[LiqVendaBruta]) * cem;
    v[LiqPercCusto] = divide(custoTotal, v[LiqVendaBruta]) * cem;
    v[LiqCustoUnitario] = divide(custoTotal, v[LiqPeso]);
    v[LiqLucroUnitario] = v[LiqVendaLiquidaUnitaria] - v[LiqCustoUnitario];

    v[LiqMargem] = delta("APURACAO_GERAL");
    // A zero margin skips the division and gives a zero percentage directly.
    v[LiqPercMargem] =
        v[LiqMargem].isZero() ? Decimal() : divide(v[LiqMargem], v[LiqVendaBruta]) * cem;
    v[LiqPercLucro] = v[LiqPercMargem];
    // netSale gets the same seven deductions shown in the row. Each is net of returns except
    // freight and discount.
    v[LiqVendaLiquida] =
        netSale(v[LiqVendaBruta], {v[LiqComissao], v[LiqFrete], v[LiqIcms], v[LiqPisCofins],
                                   v[LiqStIpi], v[LiqDespesas], v[LiqDesconto]});
    return v;
}

// Index i of the design's variable names takes value i; a name the report lacks is skipped.
void DefineLiquido(rpt::Report& relatorio, const DesenhoSintetico& d, const ValoresLiquido& v) {
    for (int i = 0; i < kCelulasLiquido; ++i)
        if (auto* var = relatorio.find<rpt::Variable>(QString::fromLatin1(d.liquido[i])))
            var->setValue(v[i]);
}

} // namespace report
