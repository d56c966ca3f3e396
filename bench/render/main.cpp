// bench_render: generation and PDF of a synthetic banded report of 250, 500 and
// 1,000 landscape pages, each against its floor (the same pages painted straight
// to QPdfWriter) measured in the same process; peak memory per size.
//
//   bench_render             runs every size, each in a process of its own
//   bench_render --pages N [--passes P]   one size
#include "floor_painter.h"
#include "report/generator.h"
#include "report/pdf_device.h"
#include "synthetic_report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kLinesPerPage = 60; // about; the report decides

long memoryKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    return 0;
}

int runOne(int pages, int passes) {
    const long baseKb = memoryKb("VmRSS:");
    QTemporaryDir dir;
    bench::SyntheticReport synthetic(pages * kLinesPerPage);
    synthetic.report.passes = passes;

    // Fonts and glyph caches are loaded once for both sides before timing.
    {
        bench::SyntheticReport warm(kLinesPerPage);
        const auto small = rpt::generate(warm.report);
        rpt::writePdf(*small, dir.filePath("warm1.pdf"));
        bench::paintFloor(*small, dir.filePath("warm2.pdf"));
    }

    // The machine is shared: each side runs three times, alternating, and the
    // fastest run of each counts.
    constexpr int kRuns = 3;
    double generation = 1e9, pdf = 1e9, floor = 1e9;
    std::unique_ptr<rpt::Document> doc;
    QElapsedTimer t;
    for (int run = 0; run < kRuns; ++run) {
        doc.reset();
        t.start();
        doc = rpt::generate(synthetic.report);
        generation = std::min(generation, t.nsecsElapsed() / 1e9);
        auto timeEngine = [&] {
            t.restart();
            rpt::writePdf(*doc, dir.filePath("engine.pdf"));
            pdf = std::min(pdf, t.nsecsElapsed() / 1e9);
        };
        auto timeFloor = [&] {
            t.restart();
            bench::paintFloor(*doc, dir.filePath("floor.pdf"));
            floor = std::min(floor, t.nsecsElapsed() / 1e9);
        };
        if (run % 2 == 0) {
            timeEngine();
            timeFloor();
        } else {
            timeFloor();
            timeEngine();
        }
    }

    const long peakKb = memoryKb("VmHWM:");
    std::printf("%5d pages (%d lines, %d pass%s): generation %6.2f s, pdf %6.2f s, floor %6.2f s, "
                "ratio %.2f; pages in memory %5.1f MB, peak RSS %6.1f MB (Qt alone %5.1f MB)\n",
                doc->pageCount(), pages * kLinesPerPage, passes, passes > 1 ? "es" : "", generation,
                pdf, floor, (generation + pdf) / floor, doc->memoryUse() / 1048576.0,
                peakKb / 1024.0, baseKb / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--pages") {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QApplication app(argc, argv);
        return runOne(std::atoi(argv[2]), argc >= 5 ? std::atoi(argv[4]) : 1);
    }
    std::printf(
        "bench_render: (generation + PDF) / floor, where the floor paints the same pages "
        "straight to QPdfWriter; targets: ratio <= 1.5, peak < 150 MB at 1000 pages, linear "
        "cost\n");
    std::fflush(stdout);
    // The sales reports generate in two passes; the last line shows what that costs.
    const std::pair<int, int> runs[] = {{250, 1}, {500, 1}, {1000, 1}, {1000, 2}};
    for (const auto& [pages, passes] : runs) {
        const std::string cmd = std::string(argv[0]) + " --pages " + std::to_string(pages) +
                                " --passes " + std::to_string(passes);
        if (std::system(cmd.c_str()) != 0)
            return 1;
    }
    return 0;
}
