/*
 * Begins a repeatable-read transaction on a session idle outside one and keeps a mark of it. At
 * end it rolls back a failed transaction, or commits only while that mark still matches.
 */
#include "run_transaction.h"

#include <utility>

namespace report {

void RunTransaction::begin(db::Database& base) {
    // Only an idle session gets one. Calling begin twice keeps the first.
    if (base_ || PQtransactionStatus(base.handle()) != PQTRANS_IDLE)
        return;
    base.executeSimple(QStringLiteral("start transaction isolation level repeatable read"));
    base_ = &base;
    mark_ = db::markTransaction(base.handle());
}

void RunTransaction::end() noexcept {
    db::Database* base = std::exchange(base_, nullptr);
    if (!base || !base->connected())
        return;
    try {
        PGconn* h = base->handle();
        if (PQtransactionStatus(h) == PQTRANS_INERROR)
            base->executeSimple(QStringLiteral("rollback"));
        else if (db::sameTransaction(mark_, db::markTransaction(h)))
            base->executeSimple(QStringLiteral("commit"));
    } catch (...) {
        // the session is gone, or the host's: nothing of ours is left to end
    }
}

} // namespace report
