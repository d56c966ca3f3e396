#include "server_cursor.h"

#include "database.h"

#include <algorithm>

namespace db {

ServerCursor::ServerCursor(Database& database, const QString& sql,
                           const std::vector<SqlValue>& params, int windowRows)
    : database_(database), name_(database.newCursorName()), windowRows_(std::max(1, windowRows)) {
    // A DECLARE that fails leaves no cursor behind: its savepoint, or its own
    // transaction, is undone.
    held_ = PQtransactionStatus(database_.idleHandle()) != PQTRANS_INTRANS;
    database_.execute(QStringLiteral("declare ") + QString::fromLatin1(name_) +
                          (held_ ? QStringLiteral(" scroll cursor with hold for\n")
                                 : QStringLiteral(" scroll cursor for\n")) +
                          sql,
                      params);
    try {
        // Inside the host's transaction the statement runs here, so an error of
        // any row surfaces now, under our savepoint, and never at the host's
        // commit.
        const ResultPtr moved = database_.execute(
            QStringLiteral("move forward all in ") + QString::fromLatin1(name_), {});
        rowCount_ = QByteArray(PQcmdTuples(moved.get())).toInt();
        windows_[0].rows = fetch(0);
    } catch (...) {
        database_.closeCursor(name_);
        throw;
    }
}

ServerCursor::~ServerCursor() {
    // A cursor of the host's transaction went with it once the session is
    // outside one; closing it would only leave an error in the server's log.
    PGconn* h = database_.handle();
    if (!held_ && h && PQtransactionStatus(h) == PQTRANS_IDLE)
        return;
    database_.closeCursor(name_);
}

const PGresult* ServerCursor::columns() const {
    return windows_[lastUsed_].rows.get();
}

ResultPtr ServerCursor::fetch(int start) {
    const QString name = QString::fromLatin1(name_);
    return database_.execute(QStringLiteral("move absolute %1 in %2; fetch forward %3 from %2")
                                 .arg(QString::number(start), name, QString::number(windowRows_)),
                             {});
}

ServerCursor::Located ServerCursor::locate(int row, int keep) {
    if (row < 0 || row >= rowCount_)
        return {columns(), -1};
    for (int i = 0; i < int(windows_.size()); ++i)
        if (windows_[i].holds(row)) {
            lastUsed_ = i;
            return {windows_[i].rows.get(), row - windows_[i].start};
        }
    int replaced = 1 - lastUsed_;
    if (windows_[replaced].holds(keep))
        replaced = lastUsed_;
    Window& w = windows_[replaced];
    const int start = row / windowRows_ * windowRows_;
    w.rows = fetch(start); // on failure both windows stay as they were
    w.start = start;
    lastUsed_ = replaced;
    // The server counted these rows at open; fewer now would read as nulls and
    // print a wrong total.
    if (!w.holds(row))
        throw Error(QStringLiteral("A consulta não devolveu a linha %1 de %2.")
                        .arg(row + 1)
                        .arg(rowCount_));
    return {w.rows.get(), row - start};
}

} // namespace db
