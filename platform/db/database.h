#pragma once
// Database: the named connection every query of the library runs on ("Data_Base").
// It either borrows the host's open PGconn* (never closes, commits or rolls it back)
// or opens a connection of its own from its parameter list, after which the
// afterConnect hook prepares the session.
#include "client_encoding.h"
#include "db_error.h"
#include "pg_handles.h"
#include "sql_value.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace db {

class Query;
class ServerCursor;

class Database {
public:
    explicit Database(QString databaseName = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& databaseName() const { return name_; }

    // --- borrowed handle ---------------------------------------------------
    // Binds the host's connection; nullptr unbinds. An unusable handle (closed,
    // failed) is refused with ConnectionLost and leaves the database unbound.
    void bindHandle(PGconn* handle);
    bool isBorrowed() const { return borrowed_ != nullptr; }

    // --- own connection ----------------------------------------------------
    // "name=value" lines. Keys are libpq keywords (host, port, dbname, user,
    // password, ...) or the aliases SERVER NAME, DATABASE NAME, USER NAME;
    // other keys (LANGUAGE, DEFAULT COMPANY, ...) are settings read by callers.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines); // only while inactive
    QString param(const QString& key) const;  // case-insensitive; empty when absent
    void open();                              // no-op when active
    // Takes an open connection of its own (a replica session opened by the
    // caller); afterConnect does not run. Only while inactive.
    void adopt(ConnPtr conn);
    std::function<void(Database&)> afterConnect;

    // Closes every attached query, then drops its own connection or forgets the
    // borrowed handle.
    void close();

    bool connected() const { return handle() != nullptr; }
    PGconn* handle() const { return borrowed_ ? borrowed_ : own_.get(); }

    // Runs one statement with positional parameters. Inside the host's open
    // transaction the statement runs under a savepoint, so a failing statement
    // leaves the host's transaction usable (the statement alone is undone).
    ResultPtr execute(const QString& sql, const std::vector<SqlValue>& params);

    // Convenience for statements without parameters (SET, DDL in tests).
    void executeSimple(const QString& sql) { execute(sql, {}); }

    // --- a statement sent ahead ------------------------------------------------
    // The server works on it while the caller goes on: nothing waits for it
    // until its rows are taken, or another statement of ours must run (that
    // one waits for it first; its result is kept for takeAhead). One at a time
    // per session; under the same savepoint rule as execute. Returns its ticket.
    quint64 sendAhead(const QString& sql, const std::vector<SqlValue>& params);
    // Its result as execute would have returned it (waiting through the
    // handler while it runs), or its error, thrown as execute throws it.
    ResultPtr takeAhead(quint64 ticket);
    // Forgets it; one still running is cancelled on the server first, so that
    // nothing of it goes on in the session.
    void dropAhead(quint64 ticket) noexcept;
    // A statement sent ahead is running: the session cannot be asked anything
    // meanwhile.
    bool busyAhead() const { return ahead_ && !ahead_->collected; }

    // --- waiting for a statement -------------------------------------------------
    // While a handler is set, a statement of ours does not block the thread:
    // every kWaitTick the handler hears how long it has run and whether it
    // waits for a lock another session holds (see LockWatch: asked after
    // kLockAskAfter, then every kLockAskEvery), and may let events through. Returning
    // false cancels the statement on the server (PQcancel); it then fails with
    // Cancelled. Without a handler a statement blocks until it ends. Returns
    // the handler it replaces.
    struct Wait {
        int elapsedMs = 0;
        bool lock = false;
        bool ended = false; // once more when the statement is over (the answer is not read)
    };
    using WaitHandler = std::function<bool(const Wait&)>;
    static constexpr int kWaitTick = 50, kLockAskAfter = 1000, kLockAskEvery = 500;
    WaitHandler setWaitHandler(WaitHandler handler);

    // --- a report being generated ----------------------------------------------
    // Set by the run for as long as it generates on this session: the host's
    // events that would touch the session meanwhile (another handshake, the
    // unload, a second run) are refused while it is.
    bool generating() const { return generating_; }
    void setGenerating(bool on) { generating_ = on; }

    // A run alive on the session (its lists written, its query open, its
    // output under way), or a statement of ours waiting while the host's
    // events go on (see setWaitHandler): the handshake and the unload refuse
    // while the session is in use.
    bool inUse() const { return generating_ || users_ > 0 || waiting_; }
    class Use {
    public:
        explicit Use(Database& database) : database_(database) { ++database_.users_; }
        ~Use() { --database_.users_; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Database& database_;
    };

private:
    friend class Query;
    friend class ServerCursor;
    void attach(Query* q) { queries_.insert(q); }
    void detach(Query* q) { queries_.erase(q); }
    PGconn* usableHandle() const;
    // usableHandle, once a statement sent ahead has ended (its result kept).
    PGconn* idleHandle();
    struct Encoded {
        QByteArray text;
        std::vector<SqlValue> params;
        ClientEncoding encoding = ClientEncoding::Utf8;
    };
    // The statement as the server reads it: in the session's encoding. Closes
    // the cursors an aborted transaction left open, now that it can.
    Encoded prepare(PGconn* h, const QString& sql, const std::vector<SqlValue>& params);
    // Sends the statement and collects its result as PQexec would, waiting
    // through the handler when there is one.
    ResultPtr run(PGconn* h, const Encoded& statement);
    static bool send(PGconn* h, const Encoded& statement);
    void awaitResult(PGconn* h, bool& cancelled);
    // Awaits what was sent through the handler, and collects it.
    ResultPtr awaitAndCollect(PGconn* h, bool& cancelled);
    // The result of a statement run under `guard` (a savepoint of the host's
    // transaction): returned when it succeeded, else the savepoint undone and
    // the error thrown in the user's words.
    // The encoding is the one the statement was sent in: a lost session has none.
    ResultPtr finish(PGconn* h, ResultPtr r, bool guard, bool cancelled, const QString& sql,
                     ClientEncoding encoding);

    struct Ahead {
        quint64 ticket = 0;
        QString sql; // to run again, should another PQexec on the session eat its result
        std::vector<SqlValue> params;
        bool guard = false;
        ClientEncoding encoding = ClientEncoding::Utf8;
        bool collected = false;
        ResultPtr result;
        std::exception_ptr error;
    };
    void collectAhead() noexcept;

    // Cursors of windowed queries: a name no other cursor of the session has,
    // even with several databases on one connection.
    QByteArray newCursorName();
    // Closes the cursor, never throwing: nothing to do once the connection is
    // gone (the cursor went with the session); while the transaction is
    // aborted, it is closed before our next statement instead.
    void closeCursor(const QByteArray& name) noexcept;
    void closeCursorsLeftOpen();

    QString name_;
    PGconn* borrowed_ = nullptr;
    ConnPtr own_;
    QStringList params_;
    std::set<Query*> queries_;
    int savepointDepth_ = 0;
    quint64 cursorSerial_ = 0;
    std::vector<QByteArray> cursorsLeftOpen_;
    bool generating_ = false;
    int users_ = 0;
    bool waiting_ = false;
    WaitHandler waitHandler_;
    std::unique_ptr<Ahead> ahead_;
    quint64 aheadSerial_ = 0;
};

} // namespace db
