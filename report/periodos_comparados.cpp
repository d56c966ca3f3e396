/*
 * Derives comparison periods, treating whole calendar months as months rather than as day counts.
 */
#include "periodos_comparados.h"

namespace report {

namespace {

bool fimDoMes(const QDate& d) {
    return d.day() == d.daysInMonth();
}

QDate fimDoMes(int ano, int mes) {
    return QDate(ano, mes, 1).addMonths(1).addDays(-1);
}

} // namespace

Periodo PeriodoAnterior(const Periodo& p) {
    // Example: 1–31 March gives meses=1, so the result is 1–28 February, or the 29th in a leap
    // year.
    if (p.inicial.day() == 1 && fimDoMes(p.final)) {
        const int meses =
            (p.final.year() - p.inicial.year()) * 12 + p.final.month() - p.inicial.month() + 1;
        return {p.inicial.addMonths(-meses), p.inicial.addDays(-1)};
    }
    // Example: 10–19 January is 10 days, so the result is 31 December to 9 January.
    const qint64 dias = p.inicial.daysTo(p.final) + 1;
    return {p.inicial.addDays(-dias), p.inicial.addDays(-1)};
}

Periodo MesmoPeriodoAnoAnterior(const Periodo& p) {
    const QDate final =
        fimDoMes(p.final) ? fimDoMes(p.final.year() - 1, p.final.month()) : p.final.addYears(-1);
    return {p.inicial.addYears(-1), final};
}

} // namespace report
