#pragma once
// ReplicaWait: while a run waits for the replica to catch up, "Aguardando a
// réplica…" and "Cancelar", modal to the report window; shown only once the
// replica is found behind (a replica that is up to date starts the run at once).
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace report {

class ReplicaWait {
public:
    explicit ReplicaWait(QWidget* window);
    ~ReplicaWait();
    ReplicaWait(const ReplicaWait&) = delete;
    ReplicaWait& operator=(const ReplicaWait&) = delete;

    // For ServidorLeitura: shows the window, lets events through, false once
    // "Cancelar" was pressed.
    std::function<bool()> callback();

private:
    QWidget* window_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace report
