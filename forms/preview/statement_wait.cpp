#include "statement_wait.h"

#include <QApplication>
#include <QProgressDialog>

namespace forms {

StatementWait::StatementWait(db::Database& database, QWidget* window)
    : database_(database), window_(window),
      previous_(
          database.setWaitHandler([this](const db::Database::Wait& w) { return onWait(w); })) {}

StatementWait::~StatementWait() {
    database_.setWaitHandler(std::move(previous_));
}

QString StatementWait::calculating() {
    return QStringLiteral("Calculando…");
}

QString StatementWait::waitingForLock() {
    return QStringLiteral("Aguardando liberação de tabela…");
}

bool StatementWait::onWait(const db::Database::Wait& wait) {
    if (wait.ended) {
        if (dialog_) {
            dialog_->reset(); // the next statement starts anew
            dialog_->hide();
        }
        return true;
    }
    // A statement that ends at once shows nothing and lets no event through.
    if (wait.elapsedMs < kShowAfterMs && !(dialog_ && dialog_->isVisible()))
        return true;
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(window_);
        dialog_->setObjectName(QStringLiteral("dlgEspera"));
        dialog_->setWindowTitle(QStringLiteral("Aguarde"));
        dialog_->setCancelButtonText(QStringLiteral("Cancelar"));
        dialog_->setRange(0, 0);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setWindowModality(Qt::WindowModal);
    }
    // "Cancelar" hides the window; the statement's end resets it.
    if (dialog_->wasCanceled())
        return false;
    dialog_->setLabelText(wait.lock ? waitingForLock() : calculating());
    if (!dialog_->isVisible())
        dialog_->show();
    QApplication::processEvents(QEventLoop::AllEvents);
    return !dialog_->wasCanceled();
}

} // namespace forms
