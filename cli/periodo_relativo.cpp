/*
 * Turns a --period word into a pair of dates counted from a given today. Fixed words map to rules
 * in a table, and last-N-days is matched by a pattern. VerificaPeriodoRelativo checks the word
 * while the command line is read, before the server's today is known. AplicaPeriodoRelativo then
 * asks the server for today in the configured time zone and writes the dates into dataInicial and
 * dataFinal, in the form --from and --to take.
 */
#include "periodo_relativo.h"

#include "configuracao.h"
#include "query.h"
#include "sql_texto.h"

#include <QRegularExpression>
#include <QTextStream>
#include <array>

namespace cli {

namespace {

using report::Periodo;

// Month 8 gives (7 / 3) * 3 + 1 = 7, the first of July.
QDate inicioTrimestre(const QDate& d) {
    return QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
}

using Regra = Periodo (*)(const QDate&);

// "this-…" periods run to today: a run in the middle of the month reports the
// month so far.
constexpr std::array<std::pair<const char*, Regra>, 8> kPalavras{{
    {"yesterday",
     [](const QDate& h) {
         return Periodo{h.addDays(-1), h.addDays(-1)};
     }},
    {"last-week",
     [](const QDate& h) {
         // dayOfWeek is 1 for Monday. On a Wednesday (3) the first step goes back 2 days to this
         // week's Monday, and 7 more to last week's, which runs to Sunday.
         const QDate segunda = h.addDays(1 - h.dayOfWeek()).addDays(-7);
         return Periodo{segunda, segunda.addDays(6)};
     }},
    {"this-month",
     [](const QDate& h) {
         return Periodo{QDate(h.year(), h.month(), 1), h};
     }},
    {"last-month",
     [](const QDate& h) {
         const QDate primeiro(h.year(), h.month(), 1);
         // Going back a month from the 1st always lands on a valid day. The day before the 1st is
         // the previous month's last day, whatever its length.
         return Periodo{primeiro.addMonths(-1), primeiro.addDays(-1)};
     }},
    {"this-quarter",
     [](const QDate& h) {
         return Periodo{inicioTrimestre(h), h};
     }},
    {"last-quarter",
     [](const QDate& h) {
         const QDate inicio = inicioTrimestre(h);
         return Periodo{inicio.addMonths(-3), inicio.addDays(-1)};
     }},
    {"this-year",
     [](const QDate& h) {
         return Periodo{QDate(h.year(), 1, 1), h};
     }},
    {"last-year",
     [](const QDate& h) {
         return Periodo{QDate(h.year() - 1, 1, 1), QDate(h.year() - 1, 12, 31)};
     }},
}};

// Ten years of days is more than any statement is run for; past it the number
// is a typing error.
constexpr int kMaximoDias = 3660;

} // namespace

std::optional<Periodo> PeriodoRelativo(const QString& palavra, const QDate& hoje) {
    for (const auto& [nome, regra] : kPalavras)
        if (palavra == QLatin1String(nome))
            return regra(hoje);
    static const QRegularExpression ultimosDias(QStringLiteral("^last-([0-9]{1,4})-days$"));
    if (const auto m = ultimosDias.match(palavra); m.hasMatch()) {
        const int dias = m.captured(1).toInt();
        if (dias < 1 || dias > kMaximoDias)
            return std::nullopt;
        // The period ends yesterday: last-7-days run on the 10th covers the 3rd to the 9th.
        return Periodo{hoje.addDays(-dias), hoje.addDays(-1)};
    }
    return std::nullopt;
}

QStringList PalavrasPeriodo() {
    QStringList palavras;
    for (const auto& par : kPalavras)
        palavras << QString::fromLatin1(par.first);
    palavras << QStringLiteral("last-N-days");
    return palavras;
}

void VerificaPeriodoRelativo(const Opcoes& o) {
    if (o.periodo.isEmpty())
        return;
    if (!o.dataInicial.isEmpty() || !o.dataFinal.isEmpty())
        throw UsoInvalido("--period replaces --from and --to: give one or the other");
    // Whether a word is valid does not depend on the day, so a fixed date is enough here.
    if (!PeriodoRelativo(o.periodo, QDate(2000, 1, 1)))
        throw UsoInvalido(QStringLiteral("--period takes %1 (N from 1 to %2), not \"%3\"")
                              .arg(PalavrasPeriodo().join(QLatin1Char('|')))
                              .arg(kMaximoDias)
                              .arg(o.periodo)
                              .toStdString());
}

void AplicaPeriodoRelativo(db::Database& base, Opcoes& o) {
    if (o.periodo.isEmpty())
        return;
    const QDate hoje = HojeNoServidor(base, report::LeConfiguracao().fuso);
    // No check is needed here: LeOpcoes has already rejected any word for which PeriodoRelativo
    // finds no period.
    const report::Periodo p = *PeriodoRelativo(o.periodo, hoje);
    o.dataInicial = p.inicial.toString(QStringLiteral("dd/MM/yyyy"));
    o.dataFinal = p.final.toString(QStringLiteral("dd/MM/yyyy"));
    // The note goes to standard error, so CSV written to standard output stays untouched.
    QTextStream(stderr) << QStringLiteral("--period %1: %2 a %3 (hoje no servidor: %4)")
                               .arg(o.periodo, o.dataInicial, o.dataFinal,
                                    hoje.toString(QStringLiteral("dd/MM/yyyy")))
                        << Qt::endl;
}

QDate HojeNoServidor(db::Database& base, const QString& fuso) {
    db::Query q(base);
    q.setSql(SqlTexto(QStringLiteral("data_servidor_fuso")));
    q.setText(QStringLiteral("fuso"), fuso);
    q.open();
    const QDate hoje = q.field(QStringLiteral("Data")).asDateTime().date();
    q.close();
    return hoje;
}

} // namespace cli
