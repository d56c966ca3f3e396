// Band events of the analytic reports: options and logo before printing, the
// day's returns and net in each day footer, the period totals and the product
// summary in the summary band, the captions of the return-type footers.
#include "abre_consulta.h"
#include "eventos_cabecalho.h"
#include "formulas.h"
#include "layout_analitico.h"
#include "report/field_decimal.h"
#include "resumo_periodo.h"

#include <array>

namespace report {

namespace {

using rpt::Decimal;

void defineVariavel(rpt::Report& r, const char* nome, const Decimal& valor) {
    r.require<rpt::Variable>(QString::fromLatin1(nome)).setValue(valor);
}

// Day variable <- Q_Relatorio column less Q_Devolucoes column.
struct Liquido {
    const char* variavel;
    const char* venda;
    const char* devolucao; // nullptr: returns carry no such column
};
constexpr std::array<Liquido, 12> kLiquidoDia{{
    {"vQtdeLiquida", "QUANTIDADE_GERAL_DATA", "QUANTIDADE_GERAL"},
    {"vPesoLiquido", "PESO_GERAL_DATA", "PESO_GERAL"},
    {"vPesoMedioLiq", "PESO_MEDIO_GERAL_DATA", "PESO_MEDIO_GERAL"},
    {"vVendaBrutaLiq", "VENDA_BRUTA_GERAL_DATA", "VENDA_BRUTA_GERAL"},
    {"vComissaoLiquida", "COMISSAO_GERAL_DATA", "COMISSAO_GERAL"},
    {"vIcmsLiquido", "ICMS_GERAL_DATA", "ICMS_GERAL"},
    {"vPisCofinsLiq", "PIS_COFINS_GERAL_DATA", "PIS_COFINS_GERAL"},
    {"vSTIPILiq", "STIPI_GERAL_DATA", "STIPI_GERAL"},
    {"vCustoTotalLiq", "CUSTO_TOTAL_GERAL_DATA", "CUSTO_TOTAL_GERAL"},
    {"vBonificacao", "DESCONTO_GERAL_DATA", nullptr},
    {"vDespesasAcessorias", "DESP_ACESSORIAS_GERAL_DATA", "DESPESAS_ACESSORIAS_GERAL"},
    {"vFreteLiquido", "FRETE_GERAL_DATA", "FRETE_GERAL"},
}};

Decimal numero(const db::Query& q, const QString& coluna) {
    const int i = q.fieldIndex(coluna);
    if (i < 0 || q.eof())
        return {};
    return rpt::decimalOf(q.field(i)).value_or(Decimal());
}

Valores linha(const db::Query& q) {
    Valores v;
    for (int i = 0; i < q.fieldCount(); ++i)
        v.insert(q.fieldName(i).toUpper(), numero(q, q.fieldName(i)));
    return v;
}

} // namespace

void LayoutAnalitico::PPR_ResultadoVendaBeforePrint(rpt::Report& sender) {
    DataDevolucao = QDateTime();
    CarregaLogotipo(*contexto_.base, sender, "ppImage1");
    MarcaOpcoes(sender, contexto_.filtros, "cbValorGerencial", "cbValorComercial", "cbApurarICMS");
    const bool porData = contexto_.filtros.agruparFaturamento;
    sender.requireBand(QStringLiteral("ppGroupHeaderBand2")).visible = porData;
    sender.requireBand(QStringLiteral("ppGroupFooterBand2")).visible = porData;
    // The page header reads the first row before the walk reaches it.
    vendas_->first();
}

void LayoutAnalitico::ppHeaderBand1BeforePrint(rpt::Band&) {
    MarcaCategorias(*PPR_ResultadoVenda, contexto_.filtros.vendas, "myCheckBoxVendas",
                    "myCheckBoxTransferencia");
}

void LayoutAnalitico::ppGroupFooterBand2BeforePrint(rpt::Band& sender) {
    if (!sender.visible)
        return; // no day totals: nothing to re-open
    const QDateTime data = vendas_->value(QStringLiteral("DATA_FATURAMENTO")).toDateTime();
    // The returns of this day only; a footer printed again for the same day
    // keeps the rows it has.
    if (data != DataDevolucao)
        AbreConsulta(Q_Devolucoes, contexto_.filtros, contexto_.listas, data.date(), data.date());
    DataDevolucao = data;

    rpt::Report& r = *PPR_ResultadoVenda;
    QHash<QString, Decimal> v;
    for (const Liquido& l : kLiquidoDia) {
        Decimal valor = vendas_->amount(QString::fromLatin1(l.venda));
        if (l.devolucao)
            valor -= ppBDEPipeline3.amount(QString::fromLatin1(l.devolucao));
        v.insert(QString::fromLatin1(l.variavel), valor);
        defineVariavel(r, l.variavel, valor);
    }
    auto valor = [&v](const char* nome) { return v.value(QString::fromLatin1(nome)); };
    const Decimal bruta = valor("vVendaBrutaLiq");
    const Decimal vendaLiquida =
        netSale(bruta, {valor("vComissaoLiquida"), valor("vFreteLiquido"), valor("vIcmsLiquido"),
                        valor("vPisCofinsLiq"), valor("vSTIPILiq"), valor("vDespesasAcessorias"),
                        valor("vBonificacao")});
    const Decimal margem = vendaLiquida - valor("vCustoTotalLiq");
    const Decimal percentual = divide(margem, bruta) * Decimal(100);
    defineVariavel(r, "vVendaLiquida", vendaLiquida);
    defineVariavel(r, "vMargemContrib", margem);
    defineVariavel(r, "vPercMargemContrib", percentual);
    defineVariavel(r, "vPercLucroAnalitico", percentual);
}

void LayoutAnalitico::ppGroupFooterBand3BeforePrint(rpt::Band&) {
    LegendaTipo(*PPR_ResultadoVenda, "ppLabel91",
                ppBDEPipeline3.value(QStringLiteral("DESCRICAO_TIPO")).toString());
}

void LayoutAnalitico::ppSummaryBand1BeforePrint(rpt::Band&) {
    if (spans_ ? !spans_->hasRows() : Q_Relatorio.isEmpty())
        return;
    const Periodo& periodo = contexto_.periodo;
    // The streamed rows carry no report totals: they are worked out now.
    const db::Query& totais = spans_ ? spans_->openSums() : Q_Relatorio;
    AbreTotal(Q_Total, contexto_.filtros, contexto_.listas, periodo, totais);
    AbreConsulta(Q_ResumoProduto, contexto_.filtros, contexto_.listas, periodo.inicial,
                 periodo.final);
    totalLiquidoPeriodo();
}

// With one unit of returns, the net line is Q_Total's own; with several, or
// none, the returns of every unit come off the sales totals, on the basis the
// sales totals line divides by.
Valores LayoutAnalitico::linhaVendas() {
    if (!spans_)
        return linha(Q_Relatorio);
    Valores v = linha(spans_->current());
    v.insert(linha(spans_->sums()));
    return v;
}

void LayoutAnalitico::totalLiquidoPeriodo() {
    rpt::Report& r = *PPR_ResultadoVenda;
    std::vector<Valores> unidades;
    for (Q_Total.first(); !Q_Total.eof(); Q_Total.next())
        unidades.push_back(linha(Q_Total));
    Q_Total.first();
    unidadesDevolucao_ = qsizetype(unidades.size());
    r.requireBand(QStringLiteral("ppSummaryBandSemDevolucao")).visible = unidades.empty();

    const Valores liquido =
        unidades.size() == 1
            ? unidades.front()
            : LiquidoPeriodo(linhaVendas(), unidades,
                             weightBasis(vendas_->value(QStringLiteral("UNIDADE"))));
    for (const ColunaPeriodo& c : ColunasPeriodo())
        r.require<rpt::Variable>(QStringLiteral("v") + QString::fromLatin1(c.liquido))
            .setValue(liquido.value(QString::fromLatin1(c.liquido)));
}

// Lines of several units would print the same caption over different
// figures: each names its unit.
void LayoutAnalitico::ppDetailBandTotalDevolucaoBeforePrint(rpt::Band& sender) {
    auto* rotulo = dynamic_cast<rpt::Label*>(sender.find(QStringLiteral("ppLabelTotalDevPeriodo")));
    if (!rotulo)
        throw rpt::NameNotFound(sender.name(), QStringLiteral("ppLabelTotalDevPeriodo"));
    QString legenda = QStringLiteral("Total Dev./Bonificações Período");
    if (unidadesDevolucao_ > 1) {
        const QVariant unidade = ppBDETotal.value(QStringLiteral("UNIDADE"));
        legenda += QStringLiteral(" (%1)").arg(unidade.isNull() ? QStringLiteral("sem unidade")
                                                                : unidade.toString());
    }
    rotulo->caption = legenda + QLatin1Char(':');
}

void LayoutAnalitico::ppReportDevAnaliticoBeforePrint(rpt::Report& sender) {
    CarregaLogotipo(*contexto_.base, sender, "ppImage4");
    MarcaCategorias(sender, contexto_.filtros.vendas, "myCheckBox1", "myCheckBox2");
    MarcaOpcoes(sender, contexto_.filtros, "cbValorGerencial1", "cbValorComercial1",
                "cbApurarICMS1");
    ppBDEPipeline3.first();
    // The product line as the sales header names it (the run's caption).
    sender.require<rpt::Label>(QStringLiteral("lblLinhaDevAnalitico")).caption =
        contexto_.listas.LinhasCabecalho;
}

void LayoutAnalitico::ppGroupFooterBand8BeforePrint(rpt::Band&) {
    LegendaTipo(*ppReportDevAnalitico, "ppLabel519",
                ppBDEPipeline3.value(QStringLiteral("DESCRICAO_TIPO")).toString());
}

} // namespace report
