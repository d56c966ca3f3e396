#include "headline.h"

#include "report/band.h"
#include "report/component.h"
#include "report/report.h"

#include <array>

namespace report {

namespace {

// Where each figure prints: the band and the component of the analytic sales
// report's summary. A figure printed on several lines of the band (the returns
// of each unit) is their sum, as the reader of the page adds them.
struct Origem {
    const char* rotulo;
    const char* banda;
    const char* componente;
    bool percentual;
};
constexpr std::array<Origem, 8> kOrigens{{
    {"Venda bruta", "ppSummaryBand1", "VENDA_BRUTA_GERAL", false},
    {"Devoluções e bonificações", "ppDetailBandTotalDevolucao", "TOTAL_VENDA_LIQUIDA_GERAL_D",
     false},
    {"Venda líquida", "ppSummaryBand1", "vTOTAL_VENDA_LIQUIDA_GERAL_L", false},
    {"Venda líquida por unidade", "ppSummaryBand1", "vVENDA_LIQUIDA_UNI_GERAL_L", false},
    {"Custo por unidade", "ppSummaryBand1", "vCUSTO_UNI_L", false},
    {"Lucro por unidade", "ppSummaryBand1", "vLUCRO_UNITARIO_L", false},
    {"Margem de contribuição (lucro)", "ppSummaryBand1", "vLUCRO_TOTAL_L", false},
    {"Lucro %", "ppSummaryBand1", "vPERCENTUAL_LUCRO_TOTAL_GERAL_L", true},
}};
constexpr std::size_t kDevolucoes = 1; // the returns' figure in kOrigens

} // namespace

std::vector<HeadlineFigure> HeadlineCollector::vazias() {
    std::vector<HeadlineFigure> f;
    for (const Origem& o : kOrigens)
        f.push_back({QString::fromUtf8(o.rotulo), QString(), std::nullopt, o.percentual});
    return f;
}

void HeadlineCollector::operator()(const rpt::Report&, const rpt::Band& band,
                                   const std::vector<rpt::PrintedValue>& valores) {
    // The returns' caption printed alone: the period had none, which the
    // page says as plainly as a zero.
    if (band.name() == QLatin1String("ppSummaryBandSemDevolucao") && !figuras_[kDevolucoes].valor) {
        figuras_[kDevolucoes].valor = rpt::Decimal(0);
        figuras_[kDevolucoes].texto = FormataBr(rpt::Decimal(0), 3);
    }
    for (std::size_t i = 0; i < kOrigens.size(); ++i) {
        const Origem& o = kOrigens[i];
        if (band.name() != QLatin1String(o.banda))
            continue;
        for (const rpt::PrintedValue& v : valores) {
            if (!v.number || v.component->name() != QLatin1String(o.componente))
                continue;
            HeadlineFigure& f = figuras_[i];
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
