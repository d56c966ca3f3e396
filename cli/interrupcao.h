#pragma once
// While alive, SIGTERM and SIGINT first cancel the statement the runner's
// session is running, then end the runner by the signal as before: a backend
// left waiting for a lock after its client died would wait, and hold its own
// locks, until the lock came free.
#include "cancel_key.h"

namespace cli {

class CancelaAoInterromper {
public:
    explicit CancelaAoInterromper(PGconn* conexao);
    ~CancelaAoInterromper();
    CancelaAoInterromper(const CancelaAoInterromper&) = delete;
    CancelaAoInterromper& operator=(const CancelaAoInterromper&) = delete;

private:
    db::CancelKey chave_;
};

} // namespace cli
