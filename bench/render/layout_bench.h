#pragma once
// The statement's own reports on the demo database: a layout's run (checks,
// lists, the sales query opened), then generation and PDF of the report it
// chooses against painting the same pages straight to PDF.
#include <QDate>
#include <QString>

namespace bench {

struct LayoutRun {
    QString dsn;
    QString layout; // analytic, synthetic, synthetic-client
    QDate from;
    QDate to;
};

// Prints one line of times, ratio and memory; non-zero when the run fails.
int runLayout(const LayoutRun& run, long baseKb);

} // namespace bench
