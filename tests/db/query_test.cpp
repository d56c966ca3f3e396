// Query against the real server: binding rules, value types read back, errors,
// the borrowed connection and the host's transaction.
#include "query.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class QueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tdb = new testsupport::TestDatabase("dbquery"); }
    static void TearDownTestSuite() {
        delete tdb;
        tdb = nullptr;
    }
    static testsupport::TestDatabase* tdb;
    db::Database& database() { return tdb->database(); }
};
testsupport::TestDatabase* QueryTest::tdb = nullptr;

TEST_F(QueryTest, UnboundNamesAndEmptyTextAreNull) {
    db::Query q(database());
    q.setSql("select cast(:never as numeric) is null as a,\n"
             "       cast(:empty as text) is null as b,\n"
             "       :blank::text as c");
    q.setText("EMPTY", "");
    q.setText("blank", " ");
    q.open();
    EXPECT_EQ(q.field("A").asString(), "True");
    EXPECT_EQ(q.field("b").asString(), "True");
    EXPECT_EQ(q.field("C").asString(), " ");
}

TEST_F(QueryTest, TextComparedWithANumberConvertsOnTheServer) {
    tdb->exec("create temp table k (codigo integer, nome text);"
              "insert into k values (7, 'sete'), (70, 'setenta')");
    db::Query q(database());
    q.setSql("select nome from k where codigo = :1");
    q.setText("1", "7");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("NOME").asString(), "sete");
}

TEST_F(QueryTest, EveryValueTypeReadsBack) {
    db::Query q(database());
    q.setSql("select :n as n, :big as big, :exact as exact, :t as t, :d as d,\n"
             "       cast(null as numeric) as z, decode('00ff41', 'hex') as b,\n"
             "       cast(3 as integer) as i, 1.5::float8 as f");
    q.setNumber("n", 0.1);
    q.setInteger("big", 9007199254740993LL);
    q.setNumeric("exact", "12345678901234567890.123456");
    q.setText("t", "ação");
    q.setDateTime("d", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    q.open();
    EXPECT_EQ(q.field("n").asNumericText(), "0.1");
    EXPECT_EQ(q.field("big").asInteger(), 9007199254740993LL);
    EXPECT_EQ(q.field("exact").asNumericText(), "12345678901234567890.123456");
    EXPECT_EQ(q.field("T").asString(), "ação");
    EXPECT_EQ(q.field("d").asDateTime(), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    EXPECT_EQ(q.field("d").asString(), "31/03/2026 23:59:59");
    EXPECT_TRUE(q.field("z").isNull());
    EXPECT_FALSE(q.field("z").asVariant().isValid());
    EXPECT_EQ(q.field("z").asFloat(), 0.0);
    EXPECT_EQ(q.field("b").asBytes(), QByteArray("\x00\xff\x41", 3));
    EXPECT_EQ(q.field("i").asVariant().typeId(), QMetaType::LongLong);
    EXPECT_DOUBLE_EQ(q.field("f").asFloat(), 1.5);
}

// Whatever the server adds after the time (a fraction, a zone east or west of
// Greenwich), the wall-clock date and time read back, and the server's own
// text is there untouched.
TEST_F(QueryTest, TimestampsReadBackAsTheirWallClock) {
    database().executeSimple("set timezone = 'America/Sao_Paulo'");
    struct Case {
        const char* sql;
        QDateTime expected;
        const char* text;
    };
    const Case cases[] = {
        {"date '2026-03-31'", QDateTime(QDate(2026, 3, 31), QTime(0, 0)), "2026-03-31"},
        {"timestamp '2026-03-31 23:59:59.25'",
         QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 250)), "2026-03-31 23:59:59.25"},
        {"timestamptz '2026-03-31 12:00:00-03'", QDateTime(QDate(2026, 3, 31), QTime(12, 0)),
         "2026-03-31 12:00:00-03"},
        {"timestamptz '2026-03-31 12:00:00.5-03'",
         QDateTime(QDate(2026, 3, 31), QTime(12, 0, 0, 500)), "2026-03-31 12:00:00.5-03"},
        {"timestamp '2026-01-05 08:05:07'", QDateTime(QDate(2026, 1, 5), QTime(8, 5, 7)),
         "2026-01-05 08:05:07"},
        // rounded to milliseconds, but never into the next second (or day)
        {"timestamp '2026-03-31 23:59:59.999912'",
         QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999)), "2026-03-31 23:59:59.999912"},
    };
    for (const Case& c : cases) {
        db::Query q(database());
        q.setSql(QString("select %1 as v").arg(c.sql));
        q.open();
        EXPECT_EQ(q.field("v").asDateTime(), c.expected) << c.sql;
        EXPECT_EQ(q.field("v").serverText(), QByteArrayView(c.text)) << c.sql;
    }
    database().executeSimple("reset timezone");
}

TEST_F(QueryTest, NavigatesRowsAndFindsFieldsWithoutRegardToCase) {
    db::Query q(database());
    q.setSql("select g as \"Código\", g * 10 as valor from generate_series(1, 3) g order by g");
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    int sum = 0;
    for (q.first(); !q.eof(); q.next())
        sum += int(q.field("VALOR").asInteger());
    EXPECT_EQ(sum, 60);
    q.last();
    EXPECT_EQ(q.field("código").asInteger(), 3);
    EXPECT_THROW(q.field("missing"), db::Error);
}

TEST_F(QueryTest, ErrorsCarryTheServerMessageAndState) {
    db::Query q(database());
    q.setSql("select 1 / cast(:zero as numeric)");
    q.setNumber("zero", 0);
    try {
        q.open();
        FAIL() << "division by zero accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.sqlState(), "22012");
        EXPECT_NE(e.message().indexOf("division by zero"), -1);
    }
    EXPECT_FALSE(q.isActive());
    EXPECT_THROW(q.setNumber("undeclared", 1), db::Error);
}

TEST_F(QueryTest, AFailingStatementLeavesTheHostTransactionUsable) {
    tdb->exec("create table host_work (v integer)");
    tdb->exec("begin; insert into host_work values (1)");
    db::Query bad(database());
    bad.setSql("select * from no_such_table");
    EXPECT_THROW(bad.open(), db::Error);
    db::Query good(database());
    good.setSql("insert into host_work values (2)");
    good.execSql();
    tdb->exec("commit");
    db::Query count(database());
    count.setSql("select count(*) as n from host_work");
    count.open();
    EXPECT_EQ(count.field("n").asInteger(), 2);
}

TEST(DatabaseTest, RefusesUnusableHandlesAndReportsLostConnections) {
    testsupport::TestDatabase tdb("dblost");
    db::Database database;
    EXPECT_THROW(
        {
            db::Query q(database);
            q.setSql("select 1");
            q.open();
        },
        db::ConnectionLost);

    db::ConnPtr conn = tdb.connect();
    database.bindHandle(conn.get());
    db::ConnPtr killer = tdb.connect();
    const QByteArray kill =
        "select pg_terminate_backend(" + QByteArray::number(PQbackendPID(conn.get())) + ")";
    db::ResultPtr(PQexec(killer.get(), kill.constData()));
    db::Query q(database);
    q.setSql("select 1");
    EXPECT_THROW(q.open(), db::ConnectionLost);
    EXPECT_THROW(database.bindHandle(conn.get()), db::ConnectionLost);
}

TEST(DatabaseTest, OwnConnectionFromParametersRunsTheHookAndNeverTouchesABorrowedOne) {
    testsupport::TestDatabase tdb("dbown");
    db::Database database;
    database.setParams({"DATABASE NAME=" + tdb.name(), "LANGUAGE=2", "DEFAULT COMPANY=3"});
    EXPECT_EQ(database.param("default company"), "3");
    int hookRuns = 0;
    database.afterConnect = [&](db::Database& d) {
        ++hookRuns;
        d.executeSimple("select pkg_orbex.set_empresa(" + d.param("DEFAULT COMPANY") + ")");
    };
    database.open();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_THROW(database.setParams({}), db::Error);
    db::Query q(database);
    q.setSql("select pkg_orbex.get_empresa() as empresa");
    q.open();
    EXPECT_EQ(q.field("EMPRESA").asInteger(), 3);
    database.close();
    EXPECT_FALSE(q.isActive());

    // Binding the host's handle runs no hook; closing forgets it but leaves it open.
    db::ConnPtr host = tdb.connect();
    database.bindHandle(host.get());
    database.close();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
}

// A window left open past LibExit keeps its queries after the data module (and
// its database) is gone; they must neither read freed memory nor run.
TEST_F(QueryTest, AQueryThatOutlivesItsDatabaseIsClosedAndRefusesToRun) {
    auto database = std::make_unique<db::Database>();
    database->bindHandle(tdb->handle());
    db::Query q(*database);
    q.setSql("select 1 as um");
    q.open();
    ASSERT_TRUE(q.isActive());
    database.reset();
    EXPECT_FALSE(q.isActive());
    EXPECT_THROW(q.open(), db::ConnectionLost);
    EXPECT_THROW(q.execSql(), db::ConnectionLost);
    EXPECT_EQ(q.fieldIndex("um"), -1);
}

} // namespace
