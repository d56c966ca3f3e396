#pragma once
// bench_report --session: what a run leaves the host's session.
#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace bench {

// The first day of the month with the most invoiced items.
QDate busiestMonth(db::Database& base);

// The analytic report of the busiest month run as the window's preview runs
// it, inside the host's transaction; then the host's COMMIT, timed, against a
// COMMIT after no run, and the sales query through its cursor against the same
// query read whole, alternately in the same session.
int runSession(const QString& dsn);

} // namespace bench
