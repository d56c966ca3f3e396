#pragma once
// A throwaway database with the shared data module bound to it, as DBSync leaves
// the library: every helper routine runs on the test's own connection.
#include "datamodule_library.h"
#include "query.h"
#include "test_database.h"

#include <QTemporaryDir>
#include <memory>

class ShellDatabase {
public:
    explicit ShellDatabase(const QString& label)
        : tdb(label), modulo(std::make_unique<TDataModule_Library>(pasta.path())) {
        DataModule_Library = modulo.get();
        modulo->Database1.bindHandle(tdb.handle());
    }
    ~ShellDatabase() { DataModule_Library = nullptr; }

    // One value read on the test's connection, "null" for NULL.
    QString scalar(const QString& sql) {
        db::Query q(tdb.database());
        q.setSql(sql);
        q.open();
        return q.field(0).isNull() ? QStringLiteral("null") : q.field(0).asString();
    }

    testsupport::TestDatabase tdb;
    QTemporaryDir pasta;
    std::unique_ptr<TDataModule_Library> modulo;
};
