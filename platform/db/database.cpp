#include "database.h"

#include "query.h"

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

QString errorField(const PGresult* r, int code) {
    const char* v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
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

} // namespace

Database::Database(QString databaseName) : name_(std::move(databaseName)) {}

Database::~Database() {
    // A query that outlives its database (a window the host left open past
    // LibExit) must never call into freed memory: it is closed and cut loose.
    for (Query* q : std::set<Query*>(queries_))
        q->databaseGone();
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

ResultPtr Database::execute(const QString& sql, const std::vector<SqlValue>& params) {
    PGconn* h = usableHandle();
    if (!cursorsLeftOpen_.empty() && PQtransactionStatus(h) != PQTRANS_INERROR)
        closeCursorsLeftOpen();
    const QByteArray text = sql.toUtf8();

    // The host's transaction must survive a failing statement of ours, as it did
    // on a database that undoes only the failed statement.
    const bool guard = PQtransactionStatus(h) == PQTRANS_INTRANS;
    if (guard)
        PQclear(PQexec(h, "SAVEPOINT demonstrativo_stmt"));

    ResultPtr r;
    if (params.empty()) {
        r.reset(PQexec(h, text.constData()));
    } else {
        std::vector<Oid> types;
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const SqlValue& p : params) {
            types.push_back(oidOf(p.type));
            values.push_back(p.isNull ? nullptr : p.wire.constData());
            lengths.push_back(int(p.wire.size()));
            formats.push_back(p.type == SqlType::Bytes ? 1 : 0);
        }
        r.reset(PQexecParams(h, text.constData(), int(params.size()), types.data(), values.data(),
                             lengths.data(), formats.data(), 0));
    }

    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
        // A statement that ended the transaction (a COMMIT or ROLLBACK of our
        // own) took the savepoint with it: releasing it would only leave an
        // error in the server's log.
        if (guard && PQtransactionStatus(h) == PQTRANS_INTRANS)
            PQclear(PQexec(h, "RELEASE SAVEPOINT demonstrativo_stmt"));
        return r;
    }

    QString message = errorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(h)).trimmed();
    const QString state = errorField(r.get(), PG_DIAG_SQLSTATE);
    const QString detail = errorField(r.get(), PG_DIAG_MESSAGE_DETAIL);
    if (PQstatus(h) != CONNECTION_OK)
        throw ConnectionLost(message.isEmpty()
                                 ? QStringLiteral("A conexão com o banco de dados foi perdida.")
                                 : message,
                             state, detail, sql);
    if (guard) {
        PQclear(PQexec(h, "ROLLBACK TO SAVEPOINT demonstrativo_stmt"));
        PQclear(PQexec(h, "RELEASE SAVEPOINT demonstrativo_stmt"));
    }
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
