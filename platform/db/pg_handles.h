/*
 * Deleters let unique_ptr release results with PQclear and connections with PQfinish when a handle
 * goes out of scope.
 */
#pragma once
// Owning handles for libpq objects.
#include <libpq-fe.h>
#include <memory>

namespace db {

struct PgResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
struct PgConnDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using ResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;
using ConnPtr = std::unique_ptr<PGconn, PgConnDeleter>;

} // namespace db
