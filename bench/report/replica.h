#pragma once
// bench_report --replica CONNINFO: the analytic month and the synthetic year by
// client end to end (the server chosen, the run's checks and queries,
// generation, PDF) on the primary and through the standby, alternately in the
// same process, with the primary cluster's CPU time during each.
#include <QString>

namespace bench {

int runReplica(const QString& dsn, const QString& replica);

} // namespace bench
