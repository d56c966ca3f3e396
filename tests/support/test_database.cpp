/*
 * Creates a per-process PostgreSQL database by cloning a template through an admin connection to
 * the postgres database, then opens a shared connection bound into a db::Database. The destructor
 * drops the database again. connectTo opens libpq connections with UTF-8 encoding and only
 * warnings from the server, and run throws unless a statement reports command or tuple success.
 */
#include "test_database.h"

#include <QCoreApplication>
#include <unistd.h>

namespace testsupport {
namespace {

db::ConnPtr connectTo(const QString& dbname) {
    const QByteArray name = dbname.toUtf8();
    const char* keys[] = {"dbname", "client_encoding", "options", nullptr};
    const char* values[] = {name.constData(), "UTF8", "-c client_min_messages=warning", nullptr};
    // ConnPtr owns the connection, so it is released even when the status check throws.
    db::ConnPtr c(PQconnectdbParams(keys, values, 0));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw db::ConnectionLost(QString::fromUtf8(PQerrorMessage(c.get())));
    return c;
}

void run(PGconn* c, const QString& sql) {
    db::ResultPtr r(PQexec(c, sql.toUtf8().constData()));
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw db::Error(QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed());
}

} // namespace

QString TestDatabase::templateDatabase() {
    // An unset or empty variable throws with a hint instead of falling back to a default.
    const QByteArray t = qgetenv("DEMONSTRATIVO_TEMPLATE_DB");
    if (t.isEmpty())
        throw db::Error(QStringLiteral("DEMONSTRATIVO_TEMPLATE_DB is not set: run the test "
                                       "through ctest or tests/support/with-pg"));
    return QString::fromUtf8(t);
}

TestDatabase::TestDatabase(const QString& label, const QString& templateName)
    : name_(QStringLiteral("t_%1_%2").arg(label.toLower()).arg(::getpid())) {
    {
        db::ConnPtr admin = connectTo(QStringLiteral("postgres"));
        // Dropping first clears a database left by an earlier run that got the same pid.
        run(admin.get(), QStringLiteral("drop database if exists %1 with (force)").arg(name_));
        run(admin.get(), QStringLiteral("create database %1 template %2").arg(name_, templateName));
    }
    conn_ = connectTo(name_);
    database_ = std::make_unique<db::Database>();
    database_->bindHandle(conn_.get());
}

TestDatabase::~TestDatabase() {
    // These are released before the drop so that the drop does not have to end this object's own
    // session.
    database_.reset();
    conn_.reset();
    try {
        db::ConnPtr admin = connectTo(QStringLiteral("postgres"));
        run(admin.get(), QStringLiteral("drop database if exists %1 with (force)").arg(name_));
    } catch (...) {
        // A database left behind is dropped by the next run of the same name.
    }
}

db::ConnPtr TestDatabase::connect() const {
    return connectTo(name_);
}

void TestDatabase::exec(const QString& sql) {
    run(conn_.get(), sql);
}

} // namespace testsupport
