/*
 * Records a session's transaction status and backend process and, inside a transaction, its start
 * time and id, so that sameTransaction can compare two such marks.
 */
#include "transaction_mark.h"

#include "pg_handles.h"

namespace db {

TransactionMark markTransaction(PGconn* connection) {
    TransactionMark mark;
    if (!connection || PQstatus(connection) != CONNECTION_OK)
        return mark;
    mark.status = PQtransactionStatus(connection);
    mark.backend = PQbackendPID(connection);
    if (mark.status != PQTRANS_INTRANS)
        return mark;
    // As a number, so that neither DateStyle nor TimeZone changes the text.
    const ResultPtr r(PQexec(connection,
                             "select extract(epoch from transaction_timestamp())::text, "
                             "pg_current_xact_id_if_assigned()::text"));
    if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1) {
        mark.start = PQgetvalue(r.get(), 0, 0);
        mark.xid = PQgetvalue(r.get(), 0, 1);
    } else {
        // The query failed; the status is read again, since a failing statement can leave the
        // transaction aborted and no longer in PQTRANS_INTRANS.
        mark.status = PQtransactionStatus(connection);
    }
    return mark;
}

bool sameTransaction(const TransactionMark& before, const TransactionMark& now) {
    if (before.status != PQTRANS_INTRANS)
        return true;
    // The xid is checked only when the first mark had one, since a transaction gets its id only
    // once it writes.
    return now.status == PQTRANS_INTRANS && now.backend == before.backend &&
           now.start == before.start && (before.xid.isEmpty() || now.xid == before.xid);
}

} // namespace db
