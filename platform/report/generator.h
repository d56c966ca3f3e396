#pragma once
// Generation: walks a report's data once per pass and lays its bands out into
// pages (display lists in millimetres). A two-pass report runs everything twice,
// band events included; only the last pass keeps its pages.
#include "document.h"
#include "report.h"

#include <functional>
#include <memory>

namespace rpt {

struct Progress {
    int pass = 1; // 1-based
    int passes = 1;
    int page = 0; // pages finished so far in this pass
};

// Called after each finished page; returning false cancels the generation, which
// then returns the pages made so far with Document::complete left false.
using ProgressFn = std::function<bool(const Progress&)>;

// Exceptions of band events (database errors among them) pass through unchanged.
std::unique_ptr<Document> generate(Report& report, const ProgressFn& progress = {});

} // namespace rpt
