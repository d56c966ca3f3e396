#pragma once
// A synthetic sales listing: about 60 lines of 20 right-aligned numbers per
// landscape page, groups of 25 lines with totals, and a summary. Its rows are
// computed on demand, so the data cost no memory of their own.
#include "report/report.h"

#include <memory>

namespace bench {

class SyntheticRows;

struct SyntheticReport {
    explicit SyntheticReport(int rows);
    ~SyntheticReport();
    std::unique_ptr<SyntheticRows> rows;
    rpt::Report report{"bench"};
};

} // namespace bench
