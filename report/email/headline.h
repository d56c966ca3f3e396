#pragma once
// The headline figures of a run: a handful of the period totals the report
// prints, read from the printing itself (the generator's band callback), so
// that a mail or a dialog states exactly what the pages show.
#include "report/decimal.h"
#include "report/generator.h"

#include <QString>
#include <optional>
#include <vector>

namespace report {

struct HeadlineFigure {
    QString rotulo;
    QString texto;                     // as printed (summed lines: the sum in the same form)
    std::optional<rpt::Decimal> valor; // the exact number behind it; none: not printed
    bool percentual = false;
};

// Collects the figures while a report generates; pass it (by reference, it
// must outlive the generation) where a BandFn is taken.
class HeadlineCollector {
public:
    void operator()(const rpt::Report& report, const rpt::Band& band,
                    const std::vector<rpt::PrintedValue>& valores);
    // In a fixed order; a figure the report did not print has no value (the
    // returns-only report, a layout that prints no such total).
    std::vector<HeadlineFigure> figures() const;

private:
    std::vector<HeadlineFigure> figuras_ = vazias();
    static std::vector<HeadlineFigure> vazias();
};

// A figure beside its value in the previous period of the same length and in
// the same period a year before.
struct HeadlineRow {
    HeadlineFigure atual, anterior, anoAnterior;
};
std::vector<HeadlineRow> CompareHeadlines(const std::vector<HeadlineFigure>& atual,
                                          const std::vector<HeadlineFigure>& anterior,
                                          const std::vector<HeadlineFigure>& anoAnterior);

// The change from `antes` to `agora` in value and in % (none when either is
// missing, or for the % when `antes` is zero), with as many decimals as the
// printed figure shows.
struct Variacao {
    std::optional<rpt::Decimal> valor;
    std::optional<rpt::Decimal> percentual;
};
Variacao VariacaoEntre(const HeadlineFigure& agora, const HeadlineFigure& antes);

// A decimal in the report's Brazilian form with `casas` decimals: "-1.234,500".
QString FormataBr(const rpt::Decimal& valor, int casas);
// Decimals a printed figure shows ("1.234,500" -> 3).
int CasasDoTexto(const QString& texto);

} // namespace report
