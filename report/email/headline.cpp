#include "headline.h"

#include "report/band.h"
#include "report/component.h"
#include "report/report.h"

#include <array>

namespace report {

namespace {

// The figures, in the order a mail and the dialog list them.
enum Figura {
    VendaBruta,
    Devolucoes,
    VendaLiquida,
    VendaLiquidaUnidade,
    CustoUnidade,
    LucroUnidade,
    Margem,
    LucroPercentual,
    kFiguras
};
struct Definicao {
    const char* rotulo;
    bool percentual;
};
constexpr std::array<Definicao, kFiguras> kDefinicoes{{
    {"Venda bruta", false},
    {"Devoluções e bonificações", false},
    {"Venda líquida", false},
    {"Venda líquida por unidade", false},
    {"Custo por unidade", false},
    {"Lucro por unidade", false},
    {"Margem de contribuição (lucro)", false},
    {"Lucro %", true},
}};

// Where each report prints a figure: the band and the component of its
// period totals. A figure printed on several lines of the band (the returns
// of each unit in the analytic summary) is their sum, as the reader of the
// page adds them. A report prints only one of these sets; a figure it does
// not print stays without a value (the returns-only reports print no sales).
struct Origem {
    Figura figura;
    const char* banda;
    const char* componente;
};
constexpr Origem kOrigens[] = {
    // Analytic: the period's sales, the returns of each unit, the net line.
    {VendaBruta, "ppSummaryBand1", "VENDA_BRUTA_GERAL"},
    {Devolucoes, "ppDetailBandTotalDevolucao", "TOTAL_VENDA_LIQUIDA_GERAL_D"},
    {VendaLiquida, "ppSummaryBand1", "vTOTAL_VENDA_LIQUIDA_GERAL_L"},
    {VendaLiquidaUnidade, "ppSummaryBand1", "vVENDA_LIQUIDA_UNI_GERAL_L"},
    {CustoUnidade, "ppSummaryBand1", "vCUSTO_UNI_L"},
    {LucroUnidade, "ppSummaryBand1", "vLUCRO_UNITARIO_L"},
    {Margem, "ppSummaryBand1", "vLUCRO_TOTAL_L"},
    {LucroPercentual, "ppSummaryBand1", "vPERCENTUAL_LUCRO_TOTAL_GERAL_L"},
    // Synthetic by product: the general total, the returns' total, the net total.
    {VendaBruta, "ppSummaryBand3", "geral.VENDA_BRUTA_GERAL"},
    {Devolucoes, "ppSummaryBandDevPPR_ResultadoVendaSintetico",
     "devTotal.TOTAL_VENDA_LIQUIDA_GERAL"},
    {VendaLiquida, "ppSummaryBand3", "vVendaLiqSint"},
    {VendaLiquidaUnidade, "ppSummaryBand3", "vVendaLiquidaUniSint"},
    {CustoUnidade, "ppSummaryBand3", "vCustoUniSint"},
    {LucroUnidade, "ppSummaryBand3", "vCustoSint"},
    {Margem, "ppSummaryBand3", "vMargemContribSint"},
    {LucroPercentual, "ppSummaryBand3", "vPercentualLucro"},
    // Synthetic by client, likewise.
    {VendaBruta, "ppSummaryBand4", "geral.VENDA_BRUTA_GERAL"},
    {Devolucoes, "ppSummaryBandDevPPR_ResultadoVendaSinteticoCliente",
     "devTotal.TOTAL_VENDA_LIQUIDA_GERAL"},
    {VendaLiquida, "ppSummaryBand4", "vVendaLiqSintCli"},
    {VendaLiquidaUnidade, "ppSummaryBand4", "vVendaLinquidaUniSintCli"},
    {CustoUnidade, "ppSummaryBand4", "vCustoUniSintCli"},
    {LucroUnidade, "ppSummaryBand4", "vCustoSintCli"},
    {Margem, "ppSummaryBand4", "vMargemContribSintCli"},
    {LucroPercentual, "ppSummaryBand4", "vPercLucro"},
    // The returns-only reports: their general total.
    {Devolucoes, "ppSummaryBand7", "total.VENDA_LIQUIDA"},
    {Devolucoes, "ppSummaryBandDevSint", "total.TOTAL_VENDA_LIQUIDA_GERAL"},
    {Devolucoes, "ppSummaryBandDevSintCli", "total.TOTAL_VENDA_LIQUIDA_GERAL"},
};

} // namespace

std::vector<HeadlineFigure> HeadlineCollector::vazias() {
    std::vector<HeadlineFigure> f;
    for (const Definicao& d : kDefinicoes)
        f.push_back({QString::fromUtf8(d.rotulo), QString(), std::nullopt, d.percentual});
    return f;
}

void HeadlineCollector::operator()(const rpt::Report&, const rpt::Band& band,
                                   const std::vector<rpt::PrintedValue>& valores) {
    for (const Origem& o : kOrigens) {
        if (band.name() != QLatin1String(o.banda))
            continue;
        for (const rpt::PrintedValue& v : valores) {
            if (!v.number || v.component->name() != QLatin1String(o.componente))
                continue;
            HeadlineFigure& f = figuras_[o.figura];
            // The net line of a sales report prints below its returns; with
            // none above it the period had none, which the page says as
            // plainly as a zero (the analytic one prints the caption alone).
            if (o.figura == VendaLiquida && !figuras_[Devolucoes].valor) {
                figuras_[Devolucoes].valor = rpt::Decimal(0);
                figuras_[Devolucoes].texto = FormataBr(rpt::Decimal(0), CasasDoTexto(v.text));
            }
            if (f.valor) {
                f.valor = *f.valor + *v.number;
                f.texto = FormataBr(*f.valor, CasasDoTexto(v.text));
            } else {
                f.valor = v.number;
                f.texto = v.text;
            }
        }
    }
}

std::vector<HeadlineFigure> HeadlineCollector::figures() const {
    return figuras_;
}

std::vector<HeadlineRow> CompareHeadlines(const std::vector<HeadlineFigure>& atual,
                                          const std::vector<HeadlineFigure>& anterior,
                                          const std::vector<HeadlineFigure>& anoAnterior) {
    std::vector<HeadlineRow> linhas;
    for (std::size_t i = 0; i < atual.size(); ++i)
        linhas.push_back({atual[i], i < anterior.size() ? anterior[i] : HeadlineFigure{},
                          i < anoAnterior.size() ? anoAnterior[i] : HeadlineFigure{}});
    return linhas;
}

Variacao VariacaoEntre(const HeadlineFigure& agora, const HeadlineFigure& antes) {
    Variacao v;
    if (!agora.valor || !antes.valor)
        return v;
    const int casas = CasasDoTexto(agora.texto);
    v.valor = (*agora.valor - *antes.valor).rounded(casas);
    // The change of a percentage is in points; its % of itself would mislead.
    if (!agora.percentual && !antes.valor->isZero()) {
        const rpt::Decimal base = antes.valor->isNegative() ? -*antes.valor : *antes.valor;
        v.percentual = ((*agora.valor - *antes.valor) / base * rpt::Decimal(100)).rounded(2);
    }
    return v;
}

int CasasDoTexto(const QString& texto) {
    const qsizetype virgula = texto.lastIndexOf(QLatin1Char(','));
    if (virgula < 0)
        return 0;
    int casas = 0;
    for (qsizetype i = virgula + 1; i < texto.size() && texto[i].isDigit(); ++i)
        ++casas;
    return casas;
}

QString FormataBr(const rpt::Decimal& valor, int casas) {
    const rpt::Decimal r = valor.rounded(casas);
    const std::string d = r.digits();
    const int escala = r.scale();
    std::string inteiro =
        int(d.size()) > escala ? d.substr(0, d.size() - escala) : std::string("0");
    std::string fracao = int(d.size()) > escala ? d.substr(d.size() - escala)
                                                : std::string(escala - d.size(), '0') + d;
    fracao.resize(casas, '0');
    QString out;
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += QLatin1Char(inteiro[i]);
    }
    if (casas > 0)
        out += QLatin1Char(',') + QString::fromStdString(fracao);
    return r.isNegative() && !r.isZero() ? QLatin1Char('-') + out : out;
}

} // namespace report
