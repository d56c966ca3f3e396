#pragma once
// Generation: walks a report's data once per pass and lays its bands out into
// pages (display lists in millimetres). A two-pass report runs everything twice,
// band events included; only the last pass keeps its pages.
#include "document.h"
#include "report.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rpt {

struct Progress {
    int pass = 1; // 1-based
    int passes = 1;
    int page = 0; // pages finished so far in this pass
    // The pages kept so far, for a viewer that shows them while the rest is
    // made (null on a pass that keeps none). Page counts are filled in at the
    // end; the document is the one generate() returns.
    const Document* document = nullptr;
    // Set while finished pages are written to a file: `page` of `pages`.
    bool writing = false;
    int pages = 0;
};

// Called after each finished page; returning false cancels the generation, which
// then returns the pages made so far with Document::complete left false.
using ProgressFn = std::function<bool(const Progress&)>;

// What a block of a band printed, component by component, for the exports that
// want the figures rather than the pages: the text as the page shows it before
// it is fitted into its cell, and the exact number behind a numeric field or a
// variable. Check boxes read "1" when ticked.
struct PrintedValue {
    const Component* component;
    QString text;
    std::optional<Decimal> number;
};
// Called on the last pass for each block of a band as it is laid out, in
// printing order; repeated group headers on new pages are not reported.
using BandFn = std::function<void(const Report&, const Band&, const std::vector<PrintedValue>&)>;

// Exceptions of band events (database errors among them) pass through unchanged.
std::unique_ptr<Document> generate(Report& report, const ProgressFn& progress = {},
                                   const BandFn& bands = {});

} // namespace rpt
