/*
 * Gives the replica reader a polling callback that creates and shows a wait dialog on its first
 * call; each call then lets events run and answers false once the dialog was cancelled.
 */
#include "replica_wait.h"

#include "statement_wait.h"

#include <QApplication>
#include <QProgressDialog>

namespace report {

ReplicaWait::ReplicaWait(QWidget* window) : window_(window) {}

ReplicaWait::~ReplicaWait() = default;

std::function<bool()> ReplicaWait::callback() {
    return [this] {
        if (!dialog_) {
            dialog_ = forms::waitDialog(window_, QStringLiteral("dlgAguardaReplica"));
            dialog_->setLabelText(QStringLiteral("Aguardando a réplica…"));
            dialog_->show();
        }
        // Without this the "Cancelar" press never reaches the dialog, and wasCanceled() would stay
        // false.
        QApplication::processEvents(QEventLoop::AllEvents);
        return !dialog_->wasCanceled();
    };
}

} // namespace report
