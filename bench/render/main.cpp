// bench_render: generation and PDF of a synthetic banded report of 250, 500 and
// 1,000 landscape pages, written by the PDF device (libharu) and by Qt's PDF
// writer, each against the floor (the same pages painted straight to
// QPdfWriter) measured in the same process; file sizes; peak memory of each
// device in a process of its own.
//
//   bench_render             runs every size, each in a process of its own
//   bench_render --pages N [--passes P]   one size
//   bench_render --pages N --device pdf|qt   peak memory of one device
#include "floor_painter.h"
#include "process_memory.h"
#include "report/generator.h"
#include "report/pdf_file.h"
#include "report/qt_pdf.h"
#include "synthetic_report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using bench::memoryKb;

constexpr int kLinesPerPage = 60; // about; the report decides

double fileMb(const QString& path) {
    return QFile(path).size() / 1048576.0;
}

int runOne(int pages, int passes) {
    const long baseKb = memoryKb("VmRSS:");
    QTemporaryDir dir;
    bench::SyntheticReport synthetic(pages * kLinesPerPage);
    synthetic.report.passes = passes;

    // Fonts and glyph caches are loaded once for every side before timing.
    {
        bench::SyntheticReport warm(kLinesPerPage);
        const auto small = rpt::generate(warm.report);
        rpt::writePdf(*small, dir.filePath("warm1.pdf"));
        rpt::writeQtPdf(*small, dir.filePath("warm2.pdf"));
        bench::paintFloor(*small, dir.filePath("warm3.pdf"));
    }

    // The machine is shared: each side runs three times, in turns, and the
    // fastest run of each counts.
    constexpr int kRuns = 3;
    double generation = 1e9, pdf = 1e9, qtPdf = 1e9, floor = 1e9;
    std::unique_ptr<rpt::Document> doc;
    QElapsedTimer t;
    for (int run = 0; run < kRuns; ++run) {
        doc.reset();
        t.start();
        doc = rpt::generate(synthetic.report);
        generation = std::min(generation, t.nsecsElapsed() / 1e9);
        const std::function<void()> sides[] = {
            [&] {
                t.restart();
                rpt::writePdf(*doc, dir.filePath("engine.pdf"));
                pdf = std::min(pdf, t.nsecsElapsed() / 1e9);
            },
            [&] {
                t.restart();
                bench::paintFloor(*doc, dir.filePath("floor.pdf"));
                floor = std::min(floor, t.nsecsElapsed() / 1e9);
            },
            [&] {
                t.restart();
                rpt::writeQtPdf(*doc, dir.filePath("qt.pdf"));
                qtPdf = std::min(qtPdf, t.nsecsElapsed() / 1e9);
            },
        };
        for (int i = 0; i < 3; ++i)
            sides[(run + i) % 3]();
    }

    const long peakKb = memoryKb("VmHWM:");
    std::printf("%5d pages (%d lines, %d pass%s): generation %6.2f s, pdf %6.2f s, qt pdf %6.2f s, "
                "floor %6.2f s\n"
                "      ratio (generation + pdf) / floor %.2f, (generation + qt pdf) / floor %.2f; "
                "files: pdf %.1f MB, qt pdf %.1f MB, floor %.1f MB; pages in memory %5.1f MB, "
                "peak RSS %6.1f MB (Qt alone %5.1f MB)\n",
                doc->pageCount(), pages * kLinesPerPage, passes, passes > 1 ? "es" : "", generation,
                pdf, qtPdf, floor, (generation + pdf) / floor, (generation + qtPdf) / floor,
                fileMb(dir.filePath("engine.pdf")), fileMb(dir.filePath("qt.pdf")),
                fileMb(dir.filePath("floor.pdf")), doc->memoryUse() / 1048576.0, peakKb / 1024.0,
                baseKb / 1024.0);
    std::fflush(stdout);
    return 0;
}

// Generation and one file by one device, alone in this process.
int peakOne(int pages, const std::string& device) {
    QTemporaryDir dir;
    bench::SyntheticReport synthetic(pages * kLinesPerPage);
    const auto doc = rpt::generate(synthetic.report);
    const long generatedKb = memoryKb("VmHWM:");
    if (device == "qt")
        rpt::writeQtPdf(*doc, dir.filePath("qt.pdf"));
    else
        rpt::writePdf(*doc, dir.filePath("engine.pdf"));
    std::printf("%5d pages, %-3s: peak RSS %6.1f MB (after generation %6.1f MB)\n",
                doc->pageCount(), device.c_str(), memoryKb("VmHWM:") / 1024.0,
                generatedKb / 1024.0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--pages") {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QApplication app(argc, argv);
        if (argc >= 5 && std::string(argv[3]) == "--device")
            return peakOne(std::atoi(argv[2]), argv[4]);
        return runOne(std::atoi(argv[2]), argc >= 5 ? std::atoi(argv[4]) : 1);
    }
    std::printf("bench_render: (generation + PDF) / floor, where the floor paints the same pages "
                "straight to QPdfWriter; targets: ratio <= 0.3 with the PDF device (libharu), peak "
                "memory and file no larger than with Qt's writer, linear cost\n");
    std::fflush(stdout);
    // A report of two passes, the last line, costs what the sales reports did
    // before they generated once.
    const std::pair<int, int> runs[] = {{250, 1}, {500, 1}, {1000, 1}, {1000, 2}};
    for (const auto& [pages, passes] : runs) {
        const std::string cmd = std::string(argv[0]) + " --pages " + std::to_string(pages) +
                                " --passes " + std::to_string(passes);
        if (std::system(cmd.c_str()) != 0)
            return 1;
    }
    for (const char* device : {"pdf", "qt"}) {
        const std::string cmd = std::string(argv[0]) + " --pages 1000 --device " + device;
        if (std::system(cmd.c_str()) != 0)
            return 1;
    }
    return 0;
}
