#pragma once
// CancelKey: what it takes to cancel the statement a session is running, taken
// while the session is idle. send() asks the server to cancel, over a
// connection of its own; it allocates nothing, so a signal handler may call it.
#include <libpq-fe.h>

namespace db {

class CancelKey {
public:
    CancelKey() = default;
    explicit CancelKey(PGconn* connection)
        : cancel_(connection ? PQgetCancel(connection) : nullptr) {}
    ~CancelKey() {
        if (cancel_)
            PQfreeCancel(cancel_);
    }
    CancelKey(const CancelKey&) = delete;
    CancelKey& operator=(const CancelKey&) = delete;

    // True when the server took the request (a statement it finds idle is not
    // an error); nothing happens without a key.
    bool send() const noexcept {
        char why[256];
        return cancel_ && PQcancel(cancel_, why, int(sizeof why)) == 1;
    }

private:
    PGcancel* cancel_ = nullptr;
};

} // namespace db
