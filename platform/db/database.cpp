#include "database.h"

#include "query.h"

#include "cancel_key.h"
#include "lock_watch.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <poll.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace db {
namespace {

constexpr Oid kNumericOid = 1700, kNumericArrayOid = 1231, kTimestampOid = 1114, kByteaOid = 17;

Oid oidOf(SqlType t) {
    switch (t) {
    case SqlType::Number:
        return kNumericOid;
    case SqlType::NumberArray:
        return kNumericArrayOid;
    case SqlType::DateTime:
        return kTimestampOid;
    case SqlType::Bytes:
        return kByteaOid;
    case SqlType::Text:
    case SqlType::Unknown:
        break;
    }
    return 0;
}

QString errorField(const PGresult* r, int code, ClientEncoding encoding) {
    const char* v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? decodeText(v, encoding) : QString();
}

// Parameter-list keys the host writes that are not libpq's own keywords.
QByteArray libpqKeyword(const QString& key) {
    const QString k = key.trimmed().toLower();
    if (k == QLatin1String("server name"))
        return "host";
    if (k == QLatin1String("database name"))
        return "dbname";
    if (k == QLatin1String("user name"))
        return "user";
    static const QStringList known = {QStringLiteral("host"),
                                      QStringLiteral("hostaddr"),
                                      QStringLiteral("port"),
                                      QStringLiteral("dbname"),
                                      QStringLiteral("user"),
                                      QStringLiteral("password"),
                                      QStringLiteral("passfile"),
                                      QStringLiteral("connect_timeout"),
                                      QStringLiteral("options"),
                                      QStringLiteral("sslmode"),
                                      QStringLiteral("application_name"),
                                      QStringLiteral("service")};
    return known.contains(k) ? k.toUtf8() : QByteArray();
}

constexpr const char* kCancelledState = "57014";

struct TimeLimit {
    const char* state;
    const char* message;
};
const TimeLimit kTimeLimits[] = {
    {"55P03", "Uma tabela que esta consulta lê está bloqueada por outra sessão, e a espera "
              "passou do limite desta sessão (lock_timeout). Tente novamente quando a outra "
              "operação terminar."},
    {kCancelledState, "A consulta foi cancelada pelo servidor: passou do tempo limite desta "
                      "sessão (statement_timeout), ou foi interrompida por um administrador."},
};

// The results of what was sent, as PQexec gives them: the last one, or the
// first error.
ResultPtr collect(PGconn* h) {
    ResultPtr kept;
    bool failed = false;
    while (PGresult* next = PQgetResult(h)) {
        ResultPtr r(next);
        if (failed)
            continue;
        failed = PQresultStatus(r.get()) == PGRES_FATAL_ERROR;
        kept = std::move(r);
    }
    return kept;
}

} // namespace

Database::WaitHandler Database::setWaitHandler(WaitHandler handler) {
    return std::exchange(waitHandler_, std::move(handler));
}

namespace {

// The parameters as libpq takes them.
struct Wire {
    explicit Wire(const std::vector<SqlValue>& params) {
        for (const SqlValue& p : params) {
            types.push_back(oidOf(p.type));
            values.push_back(p.isNull ? nullptr : p.wire.constData());
            lengths.push_back(int(p.wire.size()));
            formats.push_back(p.type == SqlType::Bytes ? 1 : 0);
        }
    }
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
};

} // namespace

bool Database::send(PGconn* h, const Encoded& statement) {
    if (statement.params.empty())
        return PQsendQuery(h, statement.text.constData());
    const Wire w(statement.params);
    return PQsendQueryParams(h, statement.text.constData(), int(statement.params.size()),
                             w.types.data(), w.values.data(), w.lengths.data(), w.formats.data(),
                             0);
}

// Without a handler: PQexec as always (null only when it could not send).
// With one: sends and returns null, the result to be awaited and collected.
ResultPtr Database::run(PGconn* h, const Encoded& statement) {
    if (!waitHandler_) {
        if (statement.params.empty())
            return ResultPtr(PQexec(h, statement.text.constData()));
        const Wire w(statement.params);
        return ResultPtr(PQexecParams(h, statement.text.constData(), int(statement.params.size()),
                                      w.types.data(), w.values.data(), w.lengths.data(),
                                      w.formats.data(), 0));
    }
    if (!send(h, statement))
        return ResultPtr(PQmakeEmptyPGresult(h, PGRES_FATAL_ERROR));
    return nullptr;
}

void Database::awaitResult(PGconn* h, bool& cancelled) {
    QElapsedTimer clock;
    clock.start();
    const CancelKey key(h);
    LockWatch locks(h);
    Wait wait;
    int nextAsk = kLockAskAfter;
    while (PQisBusy(h)) {
        pollfd socket{PQsocket(h), POLLIN, 0};
        if (socket.fd < 0)
            return;
        ::poll(&socket, 1, kWaitTick);
        if (!PQconsumeInput(h))
            return; // the connection failed: PQgetResult says how
        if (!PQisBusy(h))
            return;
        wait.elapsedMs = int(clock.elapsed());
        if (!cancelled && wait.elapsedMs >= nextAsk) {
            wait.lock = locks.waitingOnLock();
            nextAsk = wait.elapsedMs + kLockAskEvery;
        }
        // A copy: the handler may replace itself.
        const WaitHandler handler = waitHandler_;
        if (!cancelled && handler && !handler(wait)) {
            cancelled = true;
            key.send();
        }
    }
}

ResultPtr Database::awaitAndCollect(PGconn* h, bool& cancelled) {
    // The handler lets the host's events through: the session is in use.
    const bool wasWaiting = std::exchange(waiting_, true);
    const auto restore = qScopeGuard([&] { waiting_ = wasWaiting; });
    awaitResult(h, cancelled);
    ResultPtr r = collect(h);
    if (const WaitHandler handler = waitHandler_)
        handler(Wait{0, false, true});
    return r;
}

Database::Database(QString databaseName) : name_(std::move(databaseName)) {}

Database::~Database() {
    // A query that outlives its database (a window the host left open past
    // LibExit) must never call into freed memory: it is closed and cut loose.
    for (Query* q : std::set<Query*>(queries_))
        q->databaseGone();
    if (ahead_)
        dropAhead(ahead_->ticket); // the host's session is left with nothing running
}

PGconn* Database::usableHandle() const {
    PGconn* h = handle();
    if (!h)
        throw ConnectionLost(QStringLiteral("A conexão \"%1\" não está aberta.").arg(name_));
    if (PQstatus(h) != CONNECTION_OK)
        throw ConnectionLost(QStringLiteral("A conexão com o banco de dados foi perdida."));
    return h;
}

void Database::bindHandle(PGconn* handle) {
    if (handle && PQstatus(handle) != CONNECTION_OK)
        throw ConnectionLost(
            QStringLiteral("O identificador de conexão recebido não é uma conexão aberta."));
    if (handle)
        clientEncodingOf(handle); // one we cannot read is refused now, at the handshake
    own_.reset();
    borrowed_ = handle;
}

void Database::setParams(const QStringList& lines) {
    if (connected())
        throw Error(QStringLiteral(
                        "Os parâmetros da conexão \"%1\" só podem ser alterados com ela inativa.")
                        .arg(name_));
    params_ = lines;
}

QString Database::param(const QString& key) const {
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Database::open() {
    if (connected())
        return;
    std::vector<QByteArray> keys, values;
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray k = libpqKeyword(line.left(eq));
        if (k.isEmpty())
            continue;
        keys.push_back(k);
        values.push_back(line.mid(eq + 1).toUtf8());
    }
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    std::vector<const char*> kp, vp;
    for (size_t i = 0; i < keys.size(); ++i) {
        kp.push_back(keys[i].constData());
        vp.push_back(values[i].constData());
    }
    kp.push_back(nullptr);
    vp.push_back(nullptr);
    ConnPtr conn(PQconnectdbParams(kp.data(), vp.data(), 0));
    if (!conn || PQstatus(conn.get()) != CONNECTION_OK) {
        const QString why = conn ? QString::fromUtf8(PQerrorMessage(conn.get())).trimmed()
                                 : QStringLiteral("sem memória");
        throw ConnectionLost(
            QStringLiteral("Não foi possível conectar ao banco de dados: %1").arg(why));
    }
    own_ = std::move(conn);
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            own_.reset();
            throw;
        }
    }
}

void Database::adopt(ConnPtr conn) {
    if (connected())
        throw Error(QStringLiteral("A conexão \"%1\" já está aberta.").arg(name_));
    own_ = std::move(conn);
}

void Database::close() {
    for (Query* q : std::set<Query*>(queries_))
        q->close();
    if (ahead_)
        dropAhead(ahead_->ticket);
    own_.reset();
    borrowed_ = nullptr;
}

QByteArray Database::newCursorName() {
    return "demonstrativo_" + QByteArray::number(quintptr(this), 16) + '_' +
           QByteArray::number(++cursorSerial_);
}

void Database::closeCursor(const QByteArray& name) noexcept {
    PGconn* h = handle();
    if (!h || PQstatus(h) != CONNECTION_OK)
        return;
    collectAhead();
    try {
        if (PQtransactionStatus(h) == PQTRANS_INERROR) {
            cursorsLeftOpen_.push_back(name);
            return;
        }
        // Under the savepoint of execute: closing a cursor the host's rollback
        // already dropped must not abort the host's transaction either.
        execute(QStringLiteral("close ") + QString::fromLatin1(name), {});
    } catch (...) {
        // the cursor is gone with its transaction, or the connection with it
    }
}

void Database::closeCursorsLeftOpen() {
    for (const QByteArray& name : std::exchange(cursorsLeftOpen_, {}))
        closeCursor(name);
}

PGconn* Database::idleHandle() {
    PGconn* h = usableHandle();
    collectAhead();
    return h;
}

Database::Encoded Database::prepare(PGconn* h, const QString& sql,
                                    const std::vector<SqlValue>& params) {
    if (!cursorsLeftOpen_.empty() && PQtransactionStatus(h) != PQTRANS_INERROR)
        closeCursorsLeftOpen();
    // The server reads our texts, and writes its own, in the session's encoding.
    const ClientEncoding encoding = clientEncodingOf(h);
    Encoded e{encodeText(sql, encoding), params, encoding};
    if (encoding != ClientEncoding::Utf8)
        for (SqlValue& p : e.params)
            if (p.type == SqlType::Text && !p.isNull)
                p.wire = encodeText(QString::fromUtf8(p.wire), encoding);
    return e;
}

ResultPtr Database::execute(const QString& sql, const std::vector<SqlValue>& params) {
    PGconn* h = idleHandle();
    const Encoded statement = prepare(h, sql, params);

    // The host's transaction must survive a failing statement of ours, as it did
    // on a database that undoes only the failed statement.
    const bool guard = PQtransactionStatus(h) == PQTRANS_INTRANS;
    if (guard)
        PQclear(PQexec(h, "SAVEPOINT demonstrativo_stmt"));

    bool cancelled = false;
    ResultPtr r = run(h, statement);
    if (!r && waitHandler_)
        r = awaitAndCollect(h, cancelled);
    return finish(h, std::move(r), guard, cancelled, sql, statement.encoding);
}

quint64 Database::sendAhead(const QString& sql, const std::vector<SqlValue>& params) {
    if (ahead_)
        throw std::logic_error("one statement sent ahead at a time");
    PGconn* h = idleHandle();
    const Encoded statement = prepare(h, sql, params);
    auto ahead = std::make_unique<Ahead>();
    ahead->ticket = ++aheadSerial_;
    ahead->sql = sql;
    ahead->params = params;
    ahead->guard = PQtransactionStatus(h) == PQTRANS_INTRANS;
    ahead->encoding = statement.encoding;
    if (ahead->guard)
        PQclear(PQexec(h, "SAVEPOINT demonstrativo_stmt"));
    if (!send(h, statement)) {
        ahead->collected = true;
        try {
            finish(h, ResultPtr(PQmakeEmptyPGresult(h, PGRES_FATAL_ERROR)), ahead->guard, false,
                   sql, ahead->encoding);
        } catch (...) {
            ahead->error = std::current_exception();
        }
    }
    ahead_ = std::move(ahead);
    return ahead_->ticket;
}

void Database::collectAhead() noexcept {
    if (!busyAhead())
        return;
    Ahead& a = *ahead_;
    a.collected = true;
    PGconn* h = handle();
    try {
        bool cancelled = false;
        ResultPtr r = waitHandler_ ? awaitAndCollect(h, cancelled) : collect(h);
        // Nothing when a PQexec of another on the session ate it: takeAhead
        // runs it again.
        if (r)
            a.result = finish(h, std::move(r), a.guard, cancelled, a.sql, a.encoding);
    } catch (...) {
        a.error = std::current_exception();
    }
}

ResultPtr Database::takeAhead(quint64 ticket) {
    if (!ahead_ || ahead_->ticket != ticket)
        throw std::logic_error("no such statement sent ahead");
    collectAhead();
    const std::unique_ptr<Ahead> a = std::move(ahead_);
    if (a->error)
        std::rethrow_exception(a->error);
    if (a->result)
        return std::move(a->result);
    PGconn* h = usableHandle();
    if (a->guard && PQtransactionStatus(h) == PQTRANS_INTRANS)
        PQclear(PQexec(h, "RELEASE SAVEPOINT demonstrativo_stmt"));
    return execute(a->sql, a->params);
}

void Database::dropAhead(quint64 ticket) noexcept {
    if (!ahead_ || ahead_->ticket != ticket)
        return;
    PGconn* h = handle();
    if (busyAhead() && h && PQstatus(h) == CONNECTION_OK) {
        ahead_->collected = true;
        // Still running: the server stops it now, not when it would have ended.
        if (PQconsumeInput(h) && PQisBusy(h))
            CancelKey(h).send();
        try {
            if (ResultPtr r = collect(h))
                finish(h, std::move(r), ahead_->guard, true, ahead_->sql, ahead_->encoding);
        } catch (...) {
            // cancelled, or failed: either way undone under its savepoint
        }
    }
    ahead_.reset();
}

ResultPtr Database::finish(PGconn* h, ResultPtr r, bool guard, bool cancelled, const QString& sql,
                           ClientEncoding encoding) {
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
        // A statement that ended the transaction (a COMMIT or ROLLBACK of our
        // own) took the savepoint with it: releasing it would only leave an
        // error in the server's log.
        if (guard && PQtransactionStatus(h) == PQTRANS_INTRANS)
            PQclear(PQexec(h, "RELEASE SAVEPOINT demonstrativo_stmt"));
        return r;
    }

    QString message = errorField(r.get(), PG_DIAG_MESSAGE_PRIMARY, encoding);
    if (message.isEmpty())
        message = decodeText(PQerrorMessage(h), encoding).trimmed();
    const QString state = errorField(r.get(), PG_DIAG_SQLSTATE, encoding);
    const QString detail = errorField(r.get(), PG_DIAG_MESSAGE_DETAIL, encoding);
    if (PQstatus(h) != CONNECTION_OK)
        throw ConnectionLost(message.isEmpty()
                                 ? QStringLiteral("A conexão com o banco de dados foi perdida.")
                                 : message,
                             state, detail, sql);
    if (guard) {
        PQclear(PQexec(h, "ROLLBACK TO SAVEPOINT demonstrativo_stmt"));
        PQclear(PQexec(h, "RELEASE SAVEPOINT demonstrativo_stmt"));
    }
    if (cancelled && state == QLatin1String(kCancelledState))
        throw Cancelled(QStringLiteral("A consulta foi cancelada."), state, message, sql);
    // The host's own limits, in the user's words; the server's text as the detail.
    for (const TimeLimit& limit : kTimeLimits)
        if (state == QLatin1String(limit.state))
            throw Error(QString::fromUtf8(limit.message), state,
                        detail.isEmpty() ? message : message + QLatin1Char('\n') + detail, sql);
    // The host's transaction failed before our statement: nothing of ours
    // runs until the host undoes it, and the user must be told so in words.
    if (state == QLatin1String("25P02"))
        throw Error(QStringLiteral("A transação do sistema foi abortada por um erro anterior e não "
                                   "aceita comandos até ser desfeita. Desfaça a operação pendente "
                                   "e tente novamente."),
                    state, detail.isEmpty() ? message : message + QLatin1Char('\n') + detail, sql);
    throw Error(message, state, detail, sql);
}

} // namespace db
