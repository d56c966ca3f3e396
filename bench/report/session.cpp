/*
 * Measures what one analytic report run leaves in the host's session. It finds the busiest month
 * and times a bare COMMIT three times as a floor. It then runs that month's report inside an open
 * transaction, counts the cursors still open and times the COMMIT that follows. Next, twice and
 * alternately, it times opening the run against building the same analytic layout with its fetch
 * window set to 0, each inside a transaction that is rolled back. One result line goes to stdout,
 * and the exit code is 1 when any cursor stayed open.
 */
#include "session.h"

#include "connect.h"
#include "execucao.h"
#include "query.h"
#include "run.h"

#include <QElapsedTimer>
#include <cstdio>

namespace bench {
namespace {

// Returns the seconds since the timer last started and restarts it, so successive calls time
// successive steps.
double seconds(QElapsedTimer& t) {
    const double s = t.nsecsElapsed() / 1e9;
    t.restart();
    return s;
}

// Counts the cursors this session still holds in pg_cursors.
int openCursors(db::Database& base) {
    db::Query q(base);
    q.setSql(QStringLiteral("select count(*) from pg_cursors"));
    q.open();
    return int(q.field(0).asInteger());
}

} // namespace

int runSession(const QString& dsn) {
    const db::ConnPtr conn = connectOrSay(dsn);
    if (!conn)
        return 1;
    db::Database base;
    base.bindHandle(conn.get());
    const QDate from = busiestMonth(base);
    const QDate to = from.addMonths(1).addDays(-1);
    report::Filtros filtros;
    filtros.almoxarifado = 1;
    filtros.agruparFaturamento = true;
    const QString inicial = from.toString(QStringLiteral("dd/MM/yyyy"));
    const QString final = to.toString(QStringLiteral("dd/MM/yyyy"));

    QElapsedTimer t;
    // The host's COMMIT with nothing of ours in its transaction: the floor.
    double commitFloor = 1e9;
    // Fastest of three rounds; the select gives the transaction a statement before its COMMIT is
    // timed.
    for (int i = 0; i < 3; ++i) {
        base.executeSimple(QStringLiteral("begin"));
        base.executeSimple(QStringLiteral("select 1"));
        t.restart();
        base.executeSimple(QStringLiteral("commit"));
        commitFloor = std::min(commitFloor, seconds(t));
    }

    // The month's preview inside the host's transaction, then its COMMIT.
    base.executeSimple(QStringLiteral("begin"));
    t.restart();
    double queryCursor = 0, generation = 0;
    int pages = 0, rows = 0, leftOpen = 0;
    {
        // The run lives in this scope, so it is destroyed before openCursors counts; the time to
        // here is the query through its cursor, and the time up to the next call is generation.
        report::Run run(base, filtros, inicial, final);
        queryCursor = seconds(t);
        rows = run.layout().consultaVendas().recordCount();
        const auto doc = run.generate();
        generation = seconds(t);
        pages = doc->pageCount();
    }
    // Counted before the COMMIT, because cursors declared without hold close when the transaction
    // ends and would no longer show.
    leftOpen = openCursors(base);
    t.restart();
    base.executeSimple(QStringLiteral("commit"));
    const double commit = seconds(t);

    // The sales query through its cursor against the same statement read
    // whole, alternately, the fastest of two each.
    double plain = 1e9;
    // Each round opens its own transaction and rolls it back, so the next round starts the same;
    // queryCursor keeps the minimum, including the first measurement.
    for (int i = 0; i < 2; ++i) {
        base.executeSimple(QStringLiteral("begin"));
        t.restart();
        {
            report::Run run(base, filtros, inicial, final);
            queryCursor = std::min(queryCursor, seconds(t));
        }
        t.restart();
        // This time covers preparing the context, creating the analytic layout with fetch window 0
        // and EscolheRelatorio.
        report::ContextoExecucao contexto = report::PreparaExecucao(base, filtros, inicial, final);
        auto whole = report::CriaLayout(report::TipoRelatorio::Analitico, contexto);
        whole->consultaVendas().setFetchWindow(0);
        report::EscolheRelatorio(*whole, contexto);
        plain = std::min(plain, seconds(t));
        base.executeSimple(QStringLiteral("rollback"));
    }

    // A COMMIT of 0.005 s after a 2 s query prints 0.250 %.
    std::printf("session analytic month %s..%s: %d pages, %d rows | query %.2f s, generation %.2f "
                "s | host COMMIT after the preview %.1f ms (%.3f %% of the query, target < 1 %%), "
                "without a run %.1f ms | cursors left open %d | query through the cursor %.2f s, "
                "read whole %.2f s, ratio %.2f\n",
                qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)), pages,
                rows, queryCursor, generation, commit * 1000, 100 * commit / queryCursor,
                commitFloor * 1000, leftOpen, queryCursor, plain, queryCursor / plain);
    std::fflush(stdout);
    return leftOpen == 0 ? 0 : 1;
}

} // namespace bench
