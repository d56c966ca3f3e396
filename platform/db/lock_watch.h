#pragma once
// LockWatch: whether a session's running statement waits for a lock another
// session holds. The session itself cannot be asked while it runs, so the
// watch asks the server on a connection of its own, opened on first use with
// the watched connection's own parameters. When that connection cannot be
// made, or the server hides the session's state from its user, the answer is
// no: the wait is then shown as plain work.
#include "pg_handles.h"

namespace db {

class LockWatch {
public:
    explicit LockWatch(PGconn* watched) : watched_(watched) {}

    bool waitingOnLock();

private:
    PGconn* watched_;
    ConnPtr own_;
    bool failed_ = false;
};

} // namespace db
