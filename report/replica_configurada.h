#pragma once
// The replica of the installation, set once by the ERP's administrator for every
// workstation: the file named by the environment variable
// DEMONSTRATIVO_REPLICA_FILE (for instance /etc/demonstrativo/replica.conf)
// holds a libpq connection string ("host=... port=...", a postgresql:// URI, or
// "service=NAME" of pg_service.conf). Lines starting with '#' are comments.
// Unset: no replica, every run reads on the host's session.
#include <QString>

namespace report {

struct ReplicaConfigurada {
    QString conninfo; // empty: no replica
    QString erro;     // the file is named but cannot be read; the run reads on the primary
};

ReplicaConfigurada LeReplicaConfigurada();

} // namespace report
