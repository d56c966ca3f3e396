/*
 * Lets a slow database statement run without freezing the window. The constructor installs onWait
 * as the database's wait handler and keeps the one it replaces, which the destructor puts back, so
 * nested objects must be destroyed in reverse order. The progress dialog is created only on the
 * first wait that lasts past kShowAfterMs; a wait of 120 ms shows nothing, one of 450 ms shows it.
 * The handler answers false to cancel the statement.
 */
#include "statement_wait.h"

#include <QApplication>
#include <QProgressDialog>

namespace forms {

std::unique_ptr<QProgressDialog> waitDialog(QWidget* window, const QString& objectName) {
    auto dialog = std::make_unique<QProgressDialog>(window);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(QStringLiteral("Aguarde"));
    dialog->setCancelButtonText(QStringLiteral("Cancelar"));
    // A 0..0 range makes the bar a busy indicator. With auto close and auto reset off, only the
    // caller hides or resets it.
    dialog->setRange(0, 0);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}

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
        dialog_ = waitDialog(window_, QStringLiteral("dlgEspera"));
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
