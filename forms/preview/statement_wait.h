#pragma once
// StatementWait: while alive, a statement of the report's session that takes
// long does not freeze the window: after a moment a window says what it waits
// for ("Calculando…", or "Aguardando liberação de tabela…" while another
// session holds a lock it needs), the events go on, and "Cancelar" cancels the
// statement on the server (it then fails with db::Cancelled).
#include "database.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace forms {

// The window of a wait the user may cancel ("Aguarde", no steps, "Cancelar"),
// modal to `window`; not shown yet.
std::unique_ptr<QProgressDialog> waitDialog(QWidget* window, const QString& objectName);

class StatementWait {
public:
    static constexpr int kShowAfterMs = 300;

    StatementWait(db::Database& database, QWidget* window);
    ~StatementWait();
    StatementWait(const StatementWait&) = delete;
    StatementWait& operator=(const StatementWait&) = delete;

    static QString calculating();
    static QString waitingForLock();

private:
    bool onWait(const db::Database::Wait& wait);

    db::Database& database_;
    QWidget* window_;
    db::Database::WaitHandler previous_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace forms
