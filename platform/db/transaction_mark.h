#pragma once
// TransactionMark: which transaction a session is in, to tell later whether it
// is still the same one. The session's status alone cannot: a host that
// commits and begins again in one event handler is "in a transaction" before
// and after, but what the first one held (cursors, rows written in it) is gone.
#include <libpq-fe.h>

#include <QByteArray>

namespace db {

struct TransactionMark {
    PGTransactionStatusType status = PQTRANS_UNKNOWN;
    int backend = 0;  // a reconnected session is another session
    QByteArray start; // the transaction's start, as seconds since the epoch
    QByteArray xid;   // its id once it has one; empty before it writes
};

// Marks the session's transaction. Inside one it asks the server, in one
// statement outside any savepoint (it cannot fail short of a lost connection).
TransactionMark markTransaction(PGconn* connection);

// Whether `now` is still the transaction `before` was in. Outside a
// transaction there is nothing to keep: any later state is the same.
bool sameTransaction(const TransactionMark& before, const TransactionMark& now);

} // namespace db
