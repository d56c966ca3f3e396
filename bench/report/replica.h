#pragma once
// bench_report --replica CONNINFO: the analytic month and the synthetic year by
// client end to end (the server chosen, the run's checks and queries,
// generation, PDF) on the primary and through the standby, alternately in the
// same process, with the primary cluster's CPU time during each. `layout`
// ("analytic" or "synthetic-client"; empty: both) runs one of the two alone.
#include <QString>

#include <string>

namespace bench {

int runReplica(const QString& dsn, const QString& replica, const std::string& layout);

} // namespace bench
