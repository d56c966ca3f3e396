#include "replica_wait.h"

#include <QApplication>
#include <QProgressDialog>

namespace report {

ReplicaWait::ReplicaWait(QWidget* window) : window_(window) {}

ReplicaWait::~ReplicaWait() = default;

std::function<bool()> ReplicaWait::callback() {
    return [this] {
        if (!dialog_) {
            dialog_ = std::make_unique<QProgressDialog>(window_);
            dialog_->setObjectName(QStringLiteral("dlgAguardaReplica"));
            dialog_->setWindowTitle(QStringLiteral("Aguarde"));
            dialog_->setLabelText(QStringLiteral("Aguardando a réplica…"));
            dialog_->setCancelButtonText(QStringLiteral("Cancelar"));
            dialog_->setRange(0, 0);
            dialog_->setMinimumDuration(0);
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->show();
        }
        QApplication::processEvents(QEventLoop::AllEvents);
        return !dialog_->wasCanceled();
    };
}

} // namespace report
