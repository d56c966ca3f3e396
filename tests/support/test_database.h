#pragma once
// A throwaway database for one test program: created from the schema-only template
// named in DEMONSTRATIVO_TEMPLATE_DB (tests/support/with-pg sees to it), dropped on
// destruction. Connection settings come from the PG environment variables that
// with-pg takes from scripts/pg env.
#include "database.h"

#include <QString>
#include <memory>

namespace testsupport {

class TestDatabase {
public:
    // name: a short label; the database is named t_<label>_<pid>.
    explicit TestDatabase(const QString& label, const QString& templateName = templateDatabase());
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    // A new libpq connection to this database; the caller owns it.
    db::ConnPtr connect() const;
    // The shared connection most tests use, bound into a db::Database.
    db::Database& database() { return *database_; }
    PGconn* handle() const { return conn_.get(); }
    // Runs statements (no parameters); throws db::Error on failure.
    void exec(const QString& sql);

    static QString templateDatabase();

private:
    QString name_;
    db::ConnPtr conn_;
    std::unique_ptr<db::Database> database_;
};

} // namespace testsupport
