// bench_report: the analytic report (by billing day) of the busiest month of the
// database, and of the quarter that ends with it, as the window's run makes it:
//   query       the run's checks and Q_Relatorio executed on the server
//   fetch       every value of its rows read through the report's pipeline
//   generation  the pages laid out (band events re-open the day's returns, the
//               period totals and the product summary meanwhile)
//   pdf         the pages written by rpt::writePdf
// and the floor: the same pages painted straight to a PDF, in the same process.
// Peak memory is the process's high-water mark.
//
//   bench_report [--dsn DSN]            month, then quarter, each in its own process
//   bench_report --dsn DSN --months N   one run
#include "execucao.h"
#include "floor_painter.h"
#include "layout.h"
#include "query.h"
#include "report/generator.h"
#include "report/pdf_device.h"
#include "report/query_pipeline.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long memoryKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    return 0;
}

QDate busiestMonth(db::Database& base) {
    db::Query q(base);
    q.setSql(QStringLiteral("select date_trunc('month', data_faturamento) as m"
                            "  from orbex_ven.v_relacao_faturamento"
                            " group by 1 order by count(*) desc, 1 limit 1"));
    q.open();
    return q.field(0).asDateTime().date();
}

int runOne(const QString& dsn, int months) {
    db::ConnPtr conn(PQconnectdb(dsn.toUtf8().constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(conn.get()));
        return 1;
    }
    db::Database base;
    base.bindHandle(conn.get());
    base.executeSimple(QStringLiteral("begin"));
    const QDate last = busiestMonth(base);
    const QDate from = last.addMonths(1 - months);
    const QDate to = last.addMonths(1).addDays(-1);

    report::Filtros filtros;
    filtros.almoxarifado = 1;
    filtros.agruparFaturamento = true;
    QElapsedTimer t;
    t.start();
    const report::ContextoExecucao contexto =
        report::PreparaExecucao(base, filtros, from.toString(QStringLiteral("dd/MM/yyyy")),
                                to.toString(QStringLiteral("dd/MM/yyyy")));
    auto layout = report::CriaLayout(report::TipoRelatorio::Analitico, contexto);
    const report::RelatorioEscolhido escolhido = report::EscolheRelatorio(*layout, contexto);
    const double query = t.nsecsElapsed() / 1e9;

    // Every value the pages could print, read once through the pipeline.
    t.restart();
    rpt::QueryPipeline rows(layout->consultaVendas());
    std::size_t digits = 0;
    for (rows.first(); !rows.eof(); rows.next())
        for (int c = 0; c < layout->consultaVendas().fieldCount(); ++c)
            digits += rows.isNumeric(c) ? (rows.decimal(c) ? 1 : 0) : rows.value(c).isValid();
    const double fetch = t.nsecsElapsed() / 1e9;

    t.restart();
    const auto doc = rpt::generate(*escolhido.relatorio);
    const double generation = t.nsecsElapsed() / 1e9;

    QTemporaryDir dir;
    // The machine is shared: PDF and floor alternate three times, the fastest of each counts.
    double pdf = 1e9, floor = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto timePdf = [&] {
            t.restart();
            rpt::writePdf(*doc, dir.filePath(QStringLiteral("report.pdf")));
            pdf = std::min(pdf, t.nsecsElapsed() / 1e9);
        };
        auto timeFloor = [&] {
            t.restart();
            bench::paintFloor(*doc, dir.filePath(QStringLiteral("floor.pdf")));
            floor = std::min(floor, t.nsecsElapsed() / 1e9);
        };
        if (run % 2 == 0) {
            timePdf();
            timeFloor();
        } else {
            timeFloor();
            timePdf();
        }
    }
    base.executeSimple(QStringLiteral("rollback"));

    const int pages = doc->pageCount();
    std::printf("%-7s %s..%s: %5d pages, %6d rows | query %6.2f s, fetch %5.2f s, generation "
                "%6.2f s, pdf %6.2f s | floor %6.2f s | (generation + pdf) / floor %.2f | "
                "%.1f ms/page | pages %5.1f MB, peak RSS %6.1f MB%s\n",
                months == 1 ? "month" : "quarter", qPrintable(from.toString(Qt::ISODate)),
                qPrintable(to.toString(Qt::ISODate)), pages, layout->consultaVendas().recordCount(),
                query, fetch, generation, pdf, floor, (generation + pdf) / floor,
                1000 * (generation + pdf) / std::max(1, pages), doc->memoryUse() / 1048576.0,
                memoryKb("VmHWM:") / 1024.0, escolhido.somenteDevolucoes ? " (returns-only)" : "");
    std::fflush(stdout);
    return digits > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QString dsn = QStringLiteral("dbname=bench_sql");
    int months = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--dsn")
            dsn = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::string(argv[i]) == "--months")
            months = std::atoi(argv[i + 1]);
    }
    if (months > 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QGuiApplication app(argc, argv);
        return runOne(dsn, months);
    }
    std::printf("bench_report: the analytic report by billing day of the busiest month and its "
                "quarter; targets: (generation + pdf) / floor <= 1.3, peak RSS < 400 MB, cost "
                "linear in pages\n");
    std::fflush(stdout);
    for (int m : {1, 3}) {
        const std::string cmd = std::string(argv[0]) + " --dsn '" + dsn.toStdString() +
                                "' --months " + std::to_string(m);
        if (std::system(cmd.c_str()) != 0)
            return 1;
    }
    return 0;
}
