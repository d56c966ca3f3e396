// bench_report: the statement's reports as the window's run makes them, ending
// with the busiest month of the database: the analytic report (by billing day)
// of that month, its quarter and its year, and the synthetic reports by product and by
// client of that month, its quarter and its year:
//   query       the run's checks and the sales query executed on the server
//   fetch       every value of its rows read through the report's pipeline
//   generation  the pages laid out (band events re-open queries meanwhile: the
//               analytic day's returns, period totals and product summary, the
//               synthetic summary's returns); the
//               synthetic summary's share is shown apart as "db"
//   pdf         the pages written by rpt::writePdf
//   first page  from the start of generation to the first page finished, what
//               the preview waits for after the query
//   end to end  query, generation and pdf: the run from the click to the file,
//               as a ratio to query + fetch
//   click to first/last page  the analytic run, whose sales are read while the
//               pages are made, from the click; beside today's one statement
//               over the period (checks, query and every value fetched)
// and the floor: the same pages painted straight to a PDF by Qt's writer, in
// the same process. The pdf step is itself a painting of the finished pages
// (through libharu), so (generation + pdf) / pdf is shown too: what laying the
// pages out costs beside painting them.
// Peak memory is the process's high-water mark. BENCH_NO_FLOOR=1 in the
// environment leaves the floor out, for a memory profile of the run alone.
//
// --export: the synthetic report by product of the year ending with the
// busiest month exported as the user exports it (report::Exporta on a
// report::Run, generation included), to XLSX and to PDF, alternately in the
// same process; the ratio xlsx / pdf, the fastest of three each. A run
// generates once, so each export and each step of the split has a run of its
// own, made (its checks and sales query) outside the timing, as the window
// makes it before asking for the file. The summary's event is wrapped through
// the run's report, so the database's share ("db") is still timed apart.
//
//   bench_report [--dsn DSN] [--layout NAME]   every run (of one layout), each in its own process
//   bench_report --dsn DSN --layout NAME --months N   one run
//   bench_report [--dsn DSN] --export          the export of the year by product
//   bench_report [--dsn DSN] --replica CONNINFO [--layout analytic|synthetic-client]
//                                              the analytic month and the year by client
//                                              (or one of them) through the standby
//                                              against the primary
//   bench_report [--dsn DSN] --session         the host's COMMIT after the month's
//                                              preview, and the cursor's share of the query
#include "abre_consulta.h"
#include "connect.h"
#include "execucao.h"
#include "exportacao.h"
#include "floor_painter.h"
#include "layout.h"
#include "layout_analitico.h"
#include "planilhas.h"
#include "process_memory.h"
#include "query.h"
#include "replica.h"
#include "report/generator.h"
#include "report/pdf_file.h"
#include "report/query_pipeline.h"
#include "run.h"
#include "session.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

QDate bench::busiestMonth(db::Database& base) {
    db::Query q(base);
    q.setSql(QStringLiteral("select date_trunc('month', data_faturamento) as m"
                            "  from orbex_ven.v_relacao_faturamento"
                            " group by 1 order by count(*) desc, 1 limit 1"));
    q.open();
    return q.field(0).asDateTime().date();
}

namespace {

using bench::busiestMonth;
using bench::memoryKb;

report::TipoRelatorio layoutNamed(const std::string& name) {
    if (name == "synthetic")
        return report::TipoRelatorio::Sintetico;
    if (name == "synthetic-client")
        return report::TipoRelatorio::SinteticoCliente;
    return report::TipoRelatorio::Analitico;
}

const char* periodName(int months) {
    return months == 1 ? "month" : months == 3 ? "quarter" : "year";
}

// A connection in a transaction (the run's IN-list rows go away with it) and
// the period of `months` ending with the busiest month; null, with the
// server's message on stderr, when it cannot connect.
struct Session {
    db::ConnPtr conn;
    db::Database base;
    QDate from, to;
};
std::unique_ptr<Session> openSession(const QString& dsn, int months) {
    auto s = std::make_unique<Session>();
    s->conn = connectOrSay(dsn);
    if (!s->conn)
        return nullptr;
    s->base.bindHandle(s->conn.get());
    s->base.executeSimple(QStringLiteral("begin"));
    const QDate last = busiestMonth(s->base);
    s->from = last.addMonths(1 - months);
    s->to = last.addMonths(1).addDays(-1);
    return s;
}

// The synthetic summary's event re-opens the returns query in each pass: the
// database's time inside generation, added to `db`.
void timeSummary(rpt::Report& report, double& db) {
    rpt::Band* summary = report.band(rpt::BandKind::Summary);
    if (summary && summary->beforePrint)
        summary->beforePrint = [&db, event = summary->beforePrint](rpt::Band& b) {
            QElapsedTimer e;
            e.start();
            event(b);
            db += e.nsecsElapsed() / 1e9;
        };
}

// Today's form of the analytic sales as the yardstick: the run's checks, the
// one statement over the period and every value of its rows read. Seconds.
double oneStatement(db::Database& base, const report::Filtros& filtros, const QString& from,
                    const QString& to) {
    QElapsedTimer t;
    t.start();
    const report::ContextoExecucao contexto = report::PreparaExecucao(base, filtros, from, to);
    report::LayoutAnalitico layout(contexto, false);
    report::AbreConsulta(layout.consultaVendas(), filtros, contexto.listas,
                         contexto.periodo.inicial, contexto.periodo.final);
    rpt::QueryPipeline rows(layout.consultaVendas());
    std::size_t digits = 0;
    for (rows.first(); !rows.eof(); rows.next())
        for (int c = 0; c < layout.consultaVendas().fieldCount(); ++c)
            digits += rows.isNumeric(c) ? (rows.decimal(c) ? 1 : 0) : rows.value(c).isValid();
    const double seconds = t.nsecsElapsed() / 1e9;
    layout.consultaVendas().close();
    return digits > 0 ? seconds : 0;
}

int runOne(const QString& dsn, const std::string& layoutName, int months) {
    const std::unique_ptr<Session> session = openSession(dsn, months);
    if (!session)
        return 1;
    db::Database& base = session->base;
    const QDate from = session->from, to = session->to;

    report::Filtros filtros;
    filtros.almoxarifado = 1;
    filtros.tipoRel = layoutNamed(layoutName);
    filtros.agruparFaturamento = filtros.tipoRel == report::TipoRelatorio::Analitico;
    const bool streamed = filtros.tipoRel == report::TipoRelatorio::Analitico;
    const QString inicial = from.toString(QStringLiteral("dd/MM/yyyy"));
    const QString final = to.toString(QStringLiteral("dd/MM/yyyy"));
    const double yardstick = streamed ? oneStatement(base, filtros, inicial, final) : 0;
    QElapsedTimer t;
    t.start();
    const report::ContextoExecucao contexto =
        report::PreparaExecucao(base, filtros, inicial, final);
    auto layout = report::CriaLayout(filtros.tipoRel, contexto);
    const report::RelatorioEscolhido escolhido = report::EscolheRelatorio(*layout, contexto);
    const double query = t.nsecsElapsed() / 1e9;
    const long rssQuery = memoryKb("VmRSS:");

    // Every value the pages could print, read once through the pipeline; the
    // streamed sales are read while the pages are made.
    t.restart();
    rpt::QueryPipeline rows(layout->consultaVendas());
    std::size_t digits = streamed ? 1 : 0;
    for (rows.first(); !streamed && !rows.eof(); rows.next())
        for (int c = 0; c < layout->consultaVendas().fieldCount(); ++c)
            digits += rows.isNumeric(c) ? (rows.decimal(c) ? 1 : 0) : rows.value(c).isValid();
    const double fetch = t.nsecsElapsed() / 1e9;

    double db = 0;
    rpt::Report& report = *escolhido.relatorio;
    if (filtros.tipoRel != report::TipoRelatorio::Analitico)
        timeSummary(report, db);
    // The first page is ready for the preview when the generator hands it over.
    double firstPage = 0;
    t.restart();
    const auto doc = rpt::generate(report, [&](const rpt::Progress& p) {
        if (p.page == 1)
            firstPage = t.nsecsElapsed() / 1e9;
        return true;
    });
    const double generation = t.nsecsElapsed() / 1e9;
    const long rssGeneration = memoryKb("VmRSS:");

    QTemporaryDir dir;
    // The machine is shared: PDF and floor alternate three times (once for a
    // document of thousands of pages), the fastest of each counts.
    double pdf = 1e9, floor = 1e9;
    long peakThroughPdf = 0; // before the floor's writer adds its own
    const int runs = doc->pageCount() > 2000 ? 1 : 3;
    for (int run = 0; run < runs; ++run) {
        auto timePdf = [&] {
            t.restart();
            rpt::writePdf(*doc, dir.filePath(QStringLiteral("report.pdf")));
            pdf = std::min(pdf, t.nsecsElapsed() / 1e9);
            if (peakThroughPdf == 0)
                peakThroughPdf = memoryKb("VmHWM:");
        };
        auto timeFloor = [&] {
            if (std::getenv("BENCH_NO_FLOOR"))
                return;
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
    // A run reads its rows while it generates: end to end is the query, the
    // generation and the file, beside the query and a plain read of the rows.
    const double endToEnd = query + generation + pdf;
    std::printf(
        "%-16s %-7s first page %.2f s after the query (target <= 1 s) | end to end %.2f "
        "s, %.2fx query + fetch %.2f s (target <= 2.5x) | pdf file %.1f MB | peak RSS up to "
        "the pdf %.1f MB\n",
        layoutName.c_str(), periodName(months), firstPage, endToEnd, endToEnd / (query + fetch),
        query + fetch, QFileInfo(dir.filePath(QStringLiteral("report.pdf"))).size() / 1048576.0,
        peakThroughPdf / 1024.0);
    // From the click: the checks, the first span of days (or the one
    // statement) and the pages, beside today's one statement read whole.
    const double floorClick = streamed ? yardstick : query + fetch;
    std::printf("%-16s %-7s click to first page %.2f s (target <= 1 s) | click to last page %.2f "
                "s, %.2fx the one statement's query + fetch %.2f s (target <= 1.25x)\n",
                layoutName.c_str(), periodName(months), query + firstPage, query + generation,
                (query + generation) / floorClick, floorClick);
    std::printf("%-16s %-7s %s..%s: %5d pages, %6d rows | query %6.2f s, fetch %5.2f s, "
                "generation %6.2f s (db %5.2f s), pdf %6.2f s | floor %6.2f s | (generation + "
                "pdf) / floor %.2f, without db %.2f, / pdf alone %.2f | %.1f ms/page | pages %6.1f "
                "MB, peak RSS "
                "%6.1f MB (RSS after query %.1f MB, after generation %.1f MB)%s\n",
                layoutName.c_str(), periodName(months), qPrintable(from.toString(Qt::ISODate)),
                qPrintable(to.toString(Qt::ISODate)), pages, layout->consultaVendas().recordCount(),
                query, fetch, generation, db, pdf, floor, (generation + pdf) / floor,
                (generation - db + pdf) / floor, (generation + pdf) / pdf,
                1000 * (generation + pdf) / std::max(1, pages), doc->memoryUse() / 1048576.0,
                memoryKb("VmHWM:") / 1024.0, rssQuery / 1024.0, rssGeneration / 1024.0,
                escolhido.somenteDevolucoes ? " (returns-only)" : "");
    std::fflush(stdout);
    return digits > 0 ? 0 : 1;
}

int runExport(const QString& dsn) {
    const std::unique_ptr<Session> session = openSession(dsn, 12);
    if (!session)
        return 1;
    db::Database& base = session->base;
    const QDate from = session->from, to = session->to;
    report::Filtros filtros;
    filtros.almoxarifado = 1;
    filtros.tipoRel = report::TipoRelatorio::Sintetico;
    const QString inicial = from.toString(QStringLiteral("dd/MM/yyyy"));
    const QString final = to.toString(QStringLiteral("dd/MM/yyyy"));

    // In either export: the database's share, timed apart.
    double db = 0;
    int salesRows = 0;
    const auto newRun = [&] {
        auto run = std::make_unique<report::Run>(base, filtros, inicial, final);
        salesRows = run->layout().consultaVendas().recordCount();
        timeSummary(run->relatorio(), db);
        return run;
    };

    QTemporaryDir dir;
    QElapsedTimer t;
    struct Time {
        double total = 1e9, db = 0;
    };
    const auto exporta = [&](report::FormatoExportacao formato, const char* arquivo, Time& best) {
        const auto run = newRun();
        db = 0;
        t.restart();
        report::Exporta(*run, formato, dir.filePath(arquivo));
        const double total = t.nsecsElapsed() / 1e9;
        if (total - db < best.total - best.db)
            best = {total, db};
    };
    // Fastest of three each, alternating; by the time outside the database,
    // the share the two exports do not have in common.
    Time xlsx, pdf;
    for (int run = 0; run < 3; ++run) {
        if (run % 2 == 0) {
            exporta(report::FormatoExportacao::Xlsx, "r.xlsx", xlsx);
            exporta(report::FormatoExportacao::Pdf, "r.pdf", pdf);
        } else {
            exporta(report::FormatoExportacao::Pdf, "r.pdf", pdf);
            exporta(report::FormatoExportacao::Xlsx, "r.xlsx", xlsx);
        }
    }
    // The split, fastest of three each: generation without the database's
    // share, plain and gathering the table, and each writer alone on what it
    // writes.
    double plain = 1e9, gathering = 1e9, workbook = 1e9, pdfWriter = 1e9;
    std::unique_ptr<rpt::Document> doc;
    report::TabelaExportada tabela;
    for (int run = 0; run < 3; ++run) {
        {
            const auto r = newRun();
            db = 0;
            t.restart();
            doc = r->generate();
            plain = std::min(plain, t.nsecsElapsed() / 1e9 - db);
        }
        t.restart();
        rpt::writePdf(*doc, dir.filePath("w.pdf"));
        pdfWriter = std::min(pdfWriter, t.nsecsElapsed() / 1e9);

        {
            const auto r = newRun();
            db = 0;
            t.restart();
            report::ColetorTabela coletor(
                r->layout().secoesExportacao(r->escolhido().somenteDevolucoes));
            r->generate({}, [&](const rpt::Report& rel, const rpt::Band& b,
                                const std::vector<rpt::PrintedValue>& v) { coletor(rel, b, v); });
            tabela = std::move(coletor).tabela();
            gathering = std::min(gathering, t.nsecsElapsed() / 1e9 - db);
        }
        t.restart();
        report::EscreveXlsx(tabela, {}, dir.filePath("w.xlsx"));
        workbook = std::min(workbook, t.nsecsElapsed() / 1e9);
    }
    base.executeSimple(QStringLiteral("rollback"));
    std::size_t rows = 0;
    for (const report::PlanilhaExportada& p : tabela.planilhas)
        rows += p.linhas.size();

    std::printf("export synthetic year %s..%s: %d pages, %d rows | xlsx %.2f s (db %.2f s, "
                "%.1f KB), pdf %.2f s (db %.2f s, %.1f KB) | without db: generation %.3f s, "
                "gathering the table %.3f s; workbook (%zu rows) %.3f s, pdf pages %.3f s | xlsx / "
                "pdf %.2f, without db %.2f (target <= 1) | peak RSS %.1f MB\n",
                qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)),
                doc->pageCount(), salesRows, xlsx.total, xlsx.db,
                QFileInfo(dir.filePath("r.xlsx")).size() / 1024.0, pdf.total, pdf.db,
                QFileInfo(dir.filePath("r.pdf")).size() / 1024.0, plain, gathering, rows, workbook,
                pdfWriter, xlsx.total / pdf.total, (xlsx.total - xlsx.db) / (pdf.total - pdf.db),
                memoryKb("VmHWM:") / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QString dsn = QStringLiteral("dbname=bench_sql");
    std::string layout;
    int months = 0;
    bool exportRun = false, sessionRun = false;
    QString replica;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--export")
            exportRun = true;
        else if (option == "--session")
            sessionRun = true;
        else if (i + 1 < argc && option == "--dsn")
            dsn = QString::fromLocal8Bit(argv[++i]);
        else if (i + 1 < argc && option == "--replica")
            replica = QString::fromLocal8Bit(argv[++i]);
        else if (i + 1 < argc && option == "--months")
            months = std::atoi(argv[++i]);
        else if (i + 1 < argc && option == "--layout")
            layout = argv[++i];
    }
    if (exportRun || sessionRun || months > 0 || !replica.isEmpty()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QGuiApplication app(argc, argv);
        if (sessionRun)
            return bench::runSession(dsn);
        if (!replica.isEmpty())
            return bench::runReplica(dsn, replica, layout);
        return exportRun ? runExport(dsn)
                         : runOne(dsn, layout.empty() ? "analytic" : layout, months);
    }
    std::printf("bench_report: the statement's reports ending with the busiest month; targets: "
                "(generation + pdf) / floor <= 1.3, peak RSS < 400 MB for the analytic month and "
                "quarter, cost and memory linear in pages\n");
    std::fflush(stdout);
    const std::pair<const char*, std::vector<int>> runs[] = {
        {"analytic", {1, 3, 12}}, {"synthetic", {1, 3, 12}}, {"synthetic-client", {1, 3, 12}}};
    for (const auto& [name, periods] : runs) {
        if (!layout.empty() && layout != name)
            continue;
        for (int m : periods) {
            const std::string cmd = std::string(argv[0]) + " --dsn '" + dsn.toStdString() +
                                    "' --layout " + name + " --months " + std::to_string(m);
            if (std::system(cmd.c_str()) != 0)
                return 1;
        }
    }
    return 0;
}
