#pragma once
// ServidorLeitura: the server a run reads on. With a replica set, a session on
// it that takes the host session's identity (its login and password, database,
// role, current company and search path: the user sees there exactly the rows
// the primary would show), once the replica has replayed past the primary's WAL
// position at the click, reading in one read-only repeatable-read snapshot.
// Otherwise, and whenever the replica cannot serve (unreachable, login
// refused, not a standby, not caught up in time), the host's own session, with
// the reason kept for the reader.
#include "origem_dados.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace db {
class Database;
}

namespace report {

// The user cancelled while the run waited for the replica.
class EsperaCancelada : public std::runtime_error {
public:
    EsperaCancelada();
};

// A few seconds: what a user waits for a report to start, and far more than a
// healthy standby lags.
inline constexpr std::chrono::milliseconds kEsperaReplica{5000};

class ServidorLeitura {
public:
    // `conninfo` empty: the host's session, nothing said. `aguardando` is
    // called between the checks while the replica catches up (show "Aguardando
    // a réplica…", let events through); false cancels: EsperaCancelada.
    ServidorLeitura(db::Database& principal, const QString& conninfo,
                    const std::function<bool()>& aguardando = {},
                    std::chrono::milliseconds espera = kEsperaReplica);
    ~ServidorLeitura();
    ServidorLeitura(const ServidorLeitura&) = delete;
    ServidorLeitura& operator=(const ServidorLeitura&) = delete;

    // The setting's file that could not be read: the host's session, and the reason.
    static std::unique_ptr<ServidorLeitura> semReplica(db::Database& principal,
                                                       const QString& motivo);

    db::Database& base() const;
    // The host's session, whichever server reads.
    db::Database& principal() const { return *principal_; }
    bool naReplica() const { return replica_ != nullptr; }
    const OrigemDados& origem() const { return origem_; }

private:
    explicit ServidorLeitura(db::Database& principal);
    void abreReplica(const QString& conninfo, const std::function<bool()>& aguardando,
                     std::chrono::milliseconds espera);

    db::Database* principal_;
    std::unique_ptr<db::Database> replica_;
    OrigemDados origem_;
};

// The server of a run: `conninfo` when given (the headless runner's --replica),
// else the installation's setting (replica_configurada.h).
std::unique_ptr<ServidorLeitura> EscolheServidor(db::Database& principal,
                                                 const std::optional<QString>& conninfo,
                                                 const std::function<bool()>& aguardando = {});

} // namespace report
