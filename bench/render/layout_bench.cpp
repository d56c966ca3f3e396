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

long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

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
    if (PQstatus(conexao.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(conexao.get()));
        return 1;
    }
    db::Database base;
    base.bindHandle(conexao.get());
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
    const double consulta = t.nsecsElapsed() / 1e9;
    // Fonts and glyph caches load in the first generation; alternate the
    // engine's PDF and the floor so a busy moment of the machine falls on both.
    QTemporaryDir dir;
    constexpr int kRuns = 2;
    double generation = 1e9, pdf = 1e9, floor = 1e9;
    std::unique_ptr<rpt::Document> doc;
    for (int i = 0; i < kRuns; ++i) {
        doc.reset();
        t.restart();
        doc = rpt::generate(*escolhido.relatorio);
        generation = std::min(generation, t.nsecsElapsed() / 1e9);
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
        if (i % 2 == 0) {
            engine();
            piso();
        } else {
            piso();
            engine();
        }
    }
    // The returns query the summary band opens again in each pass, timed
    // apart (the fastest of two) to tell the database's share of generation.
    double devolucoes = 1e9;
    for (int i = 0; i < 2; ++i) {
        t.restart();
        db::Query q(base);
        q.sql() = layout->consultaDevolucoes().sql();
        report::AbreConsulta(q, contexto.filtros, contexto.listas, contexto.periodo.inicial,
                             contexto.periodo.final);
        devolucoes = std::min(devolucoes, t.nsecsElapsed() / 1e9);
    }
    base.executeSimple(QStringLiteral("rollback"));

    const int passes = escolhido.relatorio->passes;
    // The summary's returns queries are the database's time, not painting.
    const double semConsultas = generation - passes * devolucoes;
    std::printf("%-16s %s..%s %5d pages: sales query %5.2f s; generation %6.2f s (of which the "
                "returns query %d x %4.2f s), pdf %6.2f s, floor %6.2f s; ratio %.2f, without "
                "the returns queries %.2f; pages in memory %5.1f MB (%4.1f KB/page), peak RSS "
                "%6.1f MB (before %5.1f MB)\n",
                run.layout.toUtf8().constData(),
                run.from.toString(QStringLiteral("yyyy-MM")).toUtf8().constData(),
                run.to.toString(QStringLiteral("yyyy-MM")).toUtf8().constData(), doc->pageCount(),
                consulta, generation, passes, devolucoes, pdf, floor, (generation + pdf) / floor,
                (semConsultas + pdf) / floor, doc->memoryUse() / 1048576.0,
                doc->memoryUse() / 1024.0 / std::max(1, doc->pageCount()), peakKb() / 1024.0,
                baseKb / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace bench
