/*
 * Times one report layout against the demo database. It connects with libpq, opens a transaction,
 * prepares the run's context and chooses the report, and times that choice as the sales query. It
 * then generates the document and writes it twice, once through rpt::writePdf and once through
 * paintFloor. The order of the two alternates between passes, and the fastest time of each is
 * kept. The summary band's beforePrint hook is wrapped so the database time spent inside
 * generation is counted apart. Finally the transaction is rolled back and one line of times,
 * ratios and memory is printed.
 */
#include "layout_bench.h"

#include "abre_consulta.h"
#include "database.h"
#include "execucao.h"
#include "floor_painter.h"
#include "layout.h"
#include "query.h"
#include "report/generator.h"
#include "report/pdf_device.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

namespace {

// Returns the VmHWM high-water mark in kB. The text after the six-character key is parsed by stol,
// which skips leading blanks. The result is 0 when the line or the file is missing.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Any other name, including an empty or misspelled one, selects the analytic report.
report::TipoRelatorio tipo(const QString& layout) {
    if (layout == QLatin1String("synthetic"))
        return report::TipoRelatorio::Sintetico;
    if (layout == QLatin1String("synthetic-client"))
        return report::TipoRelatorio::SinteticoCliente;
    return report::TipoRelatorio::Analitico;
}

} // namespace

int runLayout(const LayoutRun& run, long baseKb) {
    db::ConnPtr conexao(PQconnectdb(run.dsn.toUtf8().constData()));
    // On failure, prints libpq's message and returns 1 before any transaction is opened.
    if (PQstatus(conexao.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(conexao.get()));
        return 1;
    }
    db::Database base;
    base.bindHandle(conexao.get());
    // Everything the run writes stays inside this transaction and is undone by the rollback after
    // the timing loop.
    base.executeSimple(QStringLiteral("begin"));
    report::Filtros filtros;
    filtros.almoxarifado = 1;
    filtros.tipoRel = tipo(run.layout);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const report::ContextoExecucao contexto = report::PreparaExecucao(
        base, filtros, run.from.toString(formato), run.to.toString(formato));
    const auto layout = report::CriaLayout(filtros.tipoRel, contexto);

    QElapsedTimer t;
    t.start();
    const report::RelatorioEscolhido escolhido = report::EscolheRelatorio(*layout, contexto);
    // This figure covers only EscolheRelatorio and is printed as the sales query time.
    const double consulta = t.nsecsElapsed() / 1e9;
    // Fonts and glyph caches load in the first generation; alternate the
    // engine's PDF and the floor so a busy moment of the machine falls on both.
    // The summary band's event opens the returns query again: the database's
    // time, counted apart from laying out pages.
    double eventos = 0;
    rpt::Report& relatorio = *escolhido.relatorio;
    if (rpt::Band* sumario = relatorio.band(rpt::BandKind::Summary);
        sumario && sumario->beforePrint)
        sumario->beforePrint = [&eventos, original = sumario->beforePrint](rpt::Band& b) {
            QElapsedTimer e;
            e.start();
            original(b);
            eventos += e.nsecsElapsed() / 1e9;
        };
    QTemporaryDir dir;
    // A large document runs once; a small one twice, alternating.
    int runs = 2;
    double generation = 1e9, semEventos = 1e9, pdf = 1e9, floor = 1e9;
    std::unique_ptr<rpt::Document> doc;
    for (int i = 0; i < runs; ++i) {
        // The previous document is freed before the next one is generated, so two documents never
        // sit in memory at once.
        doc.reset();
        // Zeroed on each pass so that only this generation's event time is subtracted.
        eventos = 0;
        t.restart();
        doc = rpt::generate(relatorio);
        generation = std::min(generation, t.nsecsElapsed() / 1e9);
        // For example, a 4.0 s generation with 1.5 s spent in the summary's event gives 2.5 s.
        semEventos = std::min(semEventos, t.nsecsElapsed() / 1e9 - eventos);
        // Changing runs inside the loop ends it after this pass once a document has more than 2000
        // pages.
        if (doc->pageCount() > 2000)
            runs = 1;
        auto engine = [&] {
            t.restart();
            rpt::writePdf(*doc, dir.filePath(QStringLiteral("engine.pdf")));
            pdf = std::min(pdf, t.nsecsElapsed() / 1e9);
        };
        auto piso = [&] {
            t.restart();
            paintFloor(*doc, dir.filePath(QStringLiteral("floor.pdf")));
            floor = std::min(floor, t.nsecsElapsed() / 1e9);
        };
        // Even passes write the engine's PDF first and odd passes the floor's, so neither side
        // always gets the warmer start.
        if (i % 2 == 0) {
            engine();
            piso();
        } else {
            piso();
            engine();
        }
    }
    base.executeSimple(QStringLiteral("rollback"));

    std::printf("%-16s %s..%s %6d pages: sales query %6.2f s; generation %7.2f s (%7.2f s "
                "without the summary's returns queries), pdf %7.2f s, floor %7.2f s; ratio %.2f, "
                "without the returns queries %.2f; pages in memory %6.1f MB (%4.1f KB/page), "
                "peak RSS %6.1f MB (before %5.1f MB)\n",
                run.layout.toUtf8().constData(),
                run.from.toString(QStringLiteral("yyyy-MM")).toUtf8().constData(),
                run.to.toString(QStringLiteral("yyyy-MM")).toUtf8().constData(), doc->pageCount(),
                consulta, generation, semEventos, pdf, floor, (generation + pdf) / floor,
                (semEventos + pdf) / floor, doc->memoryUse() / 1048576.0,
                doc->memoryUse() / 1024.0 / std::max(1, doc->pageCount()), peakKb() / 1024.0,
                baseKb / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace bench
