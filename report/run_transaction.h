#pragma once
// RunTransaction: the run's own transaction, where the session it reads on is
// outside one (the host in autocommit): every statement of the run, each span
// of days and the totals, then reads one moment, in repeatable read. Inside the
// host's open transaction, or a replica's read-only snapshot, nothing is begun:
// the run reads as that transaction does.
#include "database.h"
#include "transaction_mark.h"

namespace report {

class RunTransaction {
public:
    RunTransaction() = default;
    ~RunTransaction() { end(); }
    RunTransaction(const RunTransaction&) = delete;
    RunTransaction& operator=(const RunTransaction&) = delete;

    // Begins one on `base` when its session is outside a transaction.
    void begin(db::Database& base);
    // Ends the one begun (committed: whatever the host's events did in it
    // meanwhile is kept, as its autocommit would have kept it; rolled back when
    // it failed), never throwing. Nothing when the transaction is no longer
    // ours, or none was begun.
    void end() noexcept;

private:
    db::Database* base_ = nullptr;
    db::TransactionMark mark_;
};

} // namespace report
