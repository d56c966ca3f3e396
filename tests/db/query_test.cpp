// Query against the real server: binding rules, value types read back, errors,
// the borrowed connection and the host's transaction; the windowed query read
// against the same query held whole.
#include "query.h"
#include "test_database.h"

#include <QElapsedTimer>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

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

// The report writes its statements line by line, in place: the markers a
// query binds are those of its text as it stands when bound.
TEST_F(QueryTest, TheMarkersFollowTheTextAsItIsEdited) {
    db::Query q(database());
    q.setSql("select cast(:a as int) as v");
    q.setText("a", "1");
    q.open();
    EXPECT_EQ(q.field("v").asInteger(), 1);
    q.close();

    q.sql()[0] = "select cast(:b as int) + 1";
    EXPECT_FALSE(q.hasParam("a"));
    EXPECT_THROW(q.setText("a", "5"), db::Error);
    q.setText("B", "2");
    q.addLine("       + cast(:c as int) as v");
    EXPECT_EQ(q.paramNames(), (QStringList{"B", "C"}));
    q.setText("c", "4");
    q.open();
    EXPECT_EQ(q.field("v").asInteger(), 7);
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
    EXPECT_EQ(q.field("d").asDateTime(), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59), Qt::UTC));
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
        {"date '2026-03-31'", QDateTime(QDate(2026, 3, 31), QTime(0, 0), Qt::UTC), "2026-03-31"},
        {"timestamp '2026-03-31 23:59:59.25'",
         QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 250), Qt::UTC), "2026-03-31 23:59:59.25"},
        {"timestamptz '2026-03-31 12:00:00-03'",
         QDateTime(QDate(2026, 3, 31), QTime(12, 0), Qt::UTC), "2026-03-31 12:00:00-03"},
        {"timestamptz '2026-03-31 12:00:00.5-03'",
         QDateTime(QDate(2026, 3, 31), QTime(12, 0, 0, 500), Qt::UTC), "2026-03-31 12:00:00.5-03"},
        {"timestamp '2026-01-05 08:05:07'", QDateTime(QDate(2026, 1, 5), QTime(8, 5, 7), Qt::UTC),
         "2026-01-05 08:05:07"},
        // rounded to milliseconds, but never into the next second (or day)
        {"timestamp '2026-03-31 23:59:59.999912'",
         QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999), Qt::UTC),
         "2026-03-31 23:59:59.999912"},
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

// The process's zone for one scope: the C library and Qt read TZ afresh.
class ProcessZone {
public:
    explicit ProcessZone(const char* zone)
        : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProcessZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    bool had_;
};

// The host's session may write dates in any style and zone, and the process
// may live where a day's midnight does not exist (Brazil's daylight saving
// began at 00:00 on 04/11/2018): every date reads, shows, counts and goes back
// to the server as its own calendar day.
TEST_F(QueryTest, DatesReadTheSameWhateverTheSessionsStyleAndTheProcesssZone) {
    const ProcessZone zone("America/Sao_Paulo");
    const QDate inicioHorarioVerao(2018, 11, 4);
    struct Value {
        const char* sql;
        QDate date;
        QTime time;
        const char* shown;
    };
    const Value values[] = {
        {"date '2018-11-04'", inicioHorarioVerao, QTime(0, 0), "04/11/2018"},
        {"timestamp '2018-11-04 00:00:00'", inicioHorarioVerao, QTime(0, 0), "04/11/2018"},
        {"timestamp '2018-11-04 00:30:00'", inicioHorarioVerao, QTime(0, 30),
         "04/11/2018 00:30:00"},
        {"timestamp '2026-01-05 08:05:07.25'", QDate(2026, 1, 5), QTime(8, 5, 7, 250),
         "05/01/2026 08:05:07"},
        {"date '2026-12-31'", QDate(2026, 12, 31), QTime(0, 0), "31/12/2026"},
        {"date '0044-03-15 BC'", QDate(-44, 3, 15), QTime(0, 0), nullptr},
        {"timestamp '0001-12-31 23:59:59 BC'", QDate(-1, 12, 31), QTime(23, 59, 59), nullptr},
    };
    const char* const styles[] = {"ISO, DMY", "ISO, MDY",    "SQL, DMY",      "SQL, MDY",
                                  "German",   "German, MDY", "Postgres, DMY", "Postgres, MDY"};
    const double dias20181104 = 43408; // days since 30/12/1899
    for (const char* timeZone : {"UTC", "America/Sao_Paulo"})
        for (const char* style : styles) {
            SCOPED_TRACE(std::string(style) + " / " + timeZone);
            tdb->exec(QString("set datestyle = '%1'; set timezone = '%2'; "
                              "set intervalstyle = 'sql_standard'; set extra_float_digits = -15")
                          .arg(style, timeZone));
            for (const Value& v : values) {
                db::Query q(database());
                q.setSql(QString("select %1 as v, :dia as dia, (:dia = date '2018-11-04') as igual")
                             .arg(v.sql));
                q.setDate("dia", inicioHorarioVerao);
                q.open();
                const QDateTime read = q.field("v").asDateTime();
                EXPECT_EQ(read.date(), v.date)
                    << v.sql << " read from "
                    << q.field("v").serverText().toByteArray().constData();
                EXPECT_EQ(read.time(), v.time) << v.sql;
                if (v.shown) {
                    EXPECT_EQ(q.field("v").asString(), v.shown) << v.sql;
                }
                EXPECT_EQ(q.field("dia").asDateTime(),
                          QDateTime(inicioHorarioVerao, QTime(0, 0), Qt::UTC));
                EXPECT_EQ(q.field("igual").asString(), "True");
                EXPECT_EQ(q.field("dia").asFloat(), dias20181104);
            }
            db::Query bc(database());
            bc.setSql("select (:d = date '0044-03-15 BC') as igual");
            bc.setDate("d", QDate(-44, 3, 15));
            bc.open();
            EXPECT_EQ(bc.field("igual").asString(), "True");
        }
    tdb->exec("reset datestyle; reset timezone; reset intervalstyle; reset extra_float_digits");
}

// Texts no style writes as a day read as no date rather than some other day.
TEST(ServerDateTime, TextsThatAreNoDayReadAsInvalid) {
    for (const char* text : {"infinity", "-infinity", "", "2018-13-04", "31/02/2018", "Sun Xyz 04"})
        EXPECT_FALSE(db::readServerDateTime(text, db::DateOrder::DayFirst).isValid()) << text;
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

// --- windowed queries --------------------------------------------------------

// Rows with an integer, a text, a null every third row and a number; the
// parameters reach the cursor's statement as they reach a plain query.
const char* kLinhas = "select g, :prefixo || g as texto,\n"
                      "       case when g % 3 = 0 then null else g * cast(:fator as numeric) end "
                      "as valor\n"
                      "  from generate_series(1, cast(:n as integer)) g\n"
                      " order by g";

void bindLinhas(db::Query& q, int n, const QString& prefixo) {
    q.setInteger("n", n);
    q.setText("prefixo", prefixo);
    q.setNumeric("fator", "1.25");
}

// Opens kLinhas with `rows` rows through a window of `window`.
void openWindowed(db::Query& q, int window, int rows, const QString& prefixo) {
    q.setFetchWindow(window);
    q.setSql(kLinhas);
    bindLinhas(q, rows, prefixo);
    q.open();
}

// The text and nullness of a field, so a null and an empty text differ.
QString valueOf(const db::Field& f) {
    return f.isNull() ? QStringLiteral("<null>") : QString::fromUtf8(f.serverText());
}

std::vector<QString> rowOf(const db::Query& q) {
    std::vector<QString> row;
    for (int c = 0; c < q.fieldCount(); ++c)
        row.push_back(valueOf(q.field(c)));
    return row;
}

int cursorsOpen(db::Database& database) {
    db::Query q(database);
    q.setSql("select count(*) from pg_cursors where name like 'demonstrativo%'");
    q.open();
    return int(q.field(0).asInteger());
}

// Walks both queries the ways a report does (forward, backward, jumps and
// look-ahead across windows) and expects the same rows everywhere.
void expectSameRows(db::Query& windowed, db::Query& whole, const std::string& label) {
    SCOPED_TRACE(label);
    ASSERT_EQ(windowed.recordCount(), whole.recordCount());
    ASSERT_EQ(windowed.fieldCount(), whole.fieldCount());
    for (int c = 0; c < whole.fieldCount(); ++c)
        EXPECT_EQ(windowed.fieldName(c), whole.fieldName(c));
    EXPECT_EQ(windowed.fieldIndex("VALOR"), whole.fieldIndex("VALOR"));
    const int n = whole.recordCount();

    int seen = 0;
    for (windowed.first(), whole.first(); !whole.eof(); windowed.next(), whole.next(), ++seen) {
        ASSERT_FALSE(windowed.eof()) << "row " << seen;
        EXPECT_EQ(rowOf(windowed), rowOf(whole)) << "forward, row " << seen;
    }
    EXPECT_TRUE(windowed.eof());
    EXPECT_EQ(windowed.recNo(), n);

    for (windowed.last(), whole.last(); n > 0; windowed.prior(), whole.prior()) {
        EXPECT_EQ(windowed.recNo(), whole.recNo());
        EXPECT_EQ(rowOf(windowed), rowOf(whole)) << "backward, row " << whole.recNo();
        if (whole.recNo() == 0)
            break;
    }

    // Jumps and look-ahead, rows just outside the result included: the current
    // row's fields must still read right after a look-ahead far away.
    std::mt19937 random(n);
    std::uniform_int_distribution<int> anyRow(-1, n);
    for (int step = 0; step < 60; ++step) {
        const int to = anyRow(random), ahead = anyRow(random);
        windowed.moveTo(to);
        whole.moveTo(to);
        for (int c = 0; c < whole.fieldCount(); ++c)
            EXPECT_EQ(valueOf(windowed.fieldAt(ahead, c)), valueOf(whole.fieldAt(ahead, c)))
                << "row " << ahead << " seen from row " << to;
        EXPECT_EQ(windowed.eof(), whole.eof());
        if (!whole.eof() && to >= 0) {
            EXPECT_EQ(rowOf(windowed), rowOf(whole)) << "row " << to << " after row " << ahead;
        }
    }
}

TEST_F(QueryTest, AWindowedQueryReadsAsTheWholeResult) {
    struct Case {
        int rows;
        int window;
        const char* what;
    };
    const Case cases[] = {
        {10, 3, "window smaller than the result, last window short"},
        {8, 4, "window dividing the result"},
        {5, 5, "window equal to the result"},
        {3, 10, "window larger than the result"},
        {0, 4, "empty result"},
    };
    for (const bool hostTransaction : {false, true}) {
        if (hostTransaction)
            tdb->exec("begin");
        for (const Case& c : cases) {
            const std::string label =
                std::string(c.what) + (hostTransaction ? ", in the host's transaction" : "");
            db::Query windowed(database()), whole(database());
            windowed.setFetchWindow(c.window);
            for (db::Query* q : {&windowed, &whole}) {
                q->setSql(kLinhas);
                bindLinhas(*q, c.rows, "linha ");
                q->open();
            }
            expectSameRows(windowed, whole, label);

            // Re-opened with other parameters, the new rows are read.
            for (db::Query* q : {&windowed, &whole}) {
                q->close();
                bindLinhas(*q, c.rows + 4, "nova ");
                q->open();
            }
            expectSameRows(windowed, whole, label + ", re-opened");
        }
        EXPECT_EQ(cursorsOpen(database()), 0);
        if (hostTransaction) {
            EXPECT_EQ(PQtransactionStatus(tdb->handle()), PQTRANS_INTRANS);
            tdb->exec("commit");
        }
    }
}

TEST_F(QueryTest, TwoWindowedQueriesOpenAtOnceKeepTheirOwnCursors) {
    db::Query a(database()), b(database());
    openWindowed(a, 2, 7, "a");
    openWindowed(b, 2, 5, "b");
    EXPECT_EQ(cursorsOpen(database()), 2);
    QStringList read;
    for (a.first(), b.first(); !a.eof(); a.next(), b.next())
        read << a.field("texto").asString() + "/" + b.field("texto").asString();
    EXPECT_EQ(read.join(' '), "a1/b1 a2/b2 a3/b3 a4/b4 a5/b5 a6/ a7/");
    a.close();
    EXPECT_EQ(cursorsOpen(database()), 1);
    {
        db::Query c(database());
        openWindowed(c, 2, 3, "c");
        EXPECT_EQ(cursorsOpen(database()), 2);
    }
    EXPECT_EQ(cursorsOpen(database()), 1);
    database().close(); // the data module closing: every query with it
    EXPECT_FALSE(b.isActive());
    database().bindHandle(tdb->handle());
    EXPECT_EQ(cursorsOpen(database()), 0);
}

// A windowed query's statement fails while the host's transaction is open, or
// the host drops the cursor under it: db::Error each time, and the host's work
// goes on and commits.
TEST_F(QueryTest, AWindowedQueryThatFailsLeavesTheHostTransactionUsable) {
    tdb->exec("create table host_rows (v integer)");
    tdb->exec("begin; insert into host_rows values (1)");
    db::Query bad(database());
    bad.setFetchWindow(3);
    bad.setSql("select 100 / (g - 8) as v from generate_series(1, 10) g order by g");
    try {
        bad.open();
        FAIL() << "division by zero on row 8 accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.sqlState(), "22012");
    }
    EXPECT_FALSE(bad.isActive());
    EXPECT_EQ(cursorsOpen(database()), 0);

    // Declared in the host's transaction, the cursor goes with its rollback.
    db::Query dropped(database());
    openWindowed(dropped, 3, 10, "x");
    tdb->exec("rollback; begin; insert into host_rows values (2)");
    EXPECT_THROW(dropped.moveTo(9), db::Error);
    EXPECT_NO_THROW(dropped.close());
    tdb->exec("insert into host_rows values (3); commit");

    db::Query count(database());
    count.setSql("select string_agg(v::text, ',' order by v) as v from host_rows");
    count.open();
    EXPECT_EQ(count.field("v").asString(), "2,3");
}

// Closing never throws: with the host's transaction aborted the cursor is
// closed before our next statement; with the session gone there is nothing
// left to close.
TEST_F(QueryTest, ClosingAWindowedQueryIsQuietWhateverStateTheSessionIsIn) {
    db::Query q(database());
    openWindowed(q, 2, 6, "x"); // outside a transaction: it outlives the host's rollback
    tdb->exec("begin");
    EXPECT_THROW(tdb->exec("select 1 / 0"), db::Error);
    ASSERT_EQ(PQtransactionStatus(tdb->handle()), PQTRANS_INERROR);
    EXPECT_NO_THROW(q.close());
    tdb->exec("rollback");
    EXPECT_EQ(cursorsOpen(database()), 0);

    db::ConnPtr own = tdb->connect();
    db::Database gone;
    gone.bindHandle(own.get());
    db::Query lost(gone);
    openWindowed(lost, 2, 6, "x");
    db::ConnPtr killer = tdb->connect();
    const QByteArray kill =
        "select pg_terminate_backend(" + QByteArray::number(PQbackendPID(own.get())) + ")";
    db::ResultPtr(PQexec(killer.get(), kill.constData()));
    EXPECT_THROW(lost.moveTo(5), db::ConnectionLost);
    EXPECT_NO_THROW(lost.close());
}

// Inside the host's transaction a windowed query's cursor lives in it: the
// host's COMMIT copies nothing out and takes it along, and closing the query
// afterwards is quiet. Outside a transaction it must outlive its own DECLARE.
TEST_F(QueryTest, ACursorIsHoldableOnlyOutsideTheHostsTransaction) {
    for (const bool hostTransaction : {false, true}) {
        SCOPED_TRACE(hostTransaction);
        if (hostTransaction)
            tdb->exec("begin");
        db::Query q(database());
        openWindowed(q, 2, 6, "x");
        db::Query held(database());
        held.setSql("select count(*) from pg_cursors where is_holdable");
        held.open();
        EXPECT_EQ(held.field(0).asInteger(), hostTransaction ? 0 : 1);
        held.close();
        if (hostTransaction)
            tdb->exec("commit");
        EXPECT_NO_THROW(q.close());
        EXPECT_EQ(cursorsOpen(database()), 0);
    }
}

} // namespace

namespace {

// A host whose connection speaks LATIN1 or WIN1252: what we send (the text of
// the statement, its parameters) and what we read (values, column names, the
// server's messages) keep their accents; an encoding we cannot read is refused
// when the handle is bound.
TEST(ClientEncodingTest, TextsTravelInTheSessionsEncoding) {
    testsupport::TestDatabase tdb("dbencoding");
    const struct {
        const char* encoding;
        const char* text; // what the encoding can carry
        bool refused;
    } casos[] = {
        {"LATIN1", "DEPÓSITO CENTRAL ção", false},
        {"WIN1252", "DEPÓSITO “Central” – €", false},
        {"UTF8", "DEPÓSITO ção € ✓", false},
        {"LATIN2", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.encoding);
        db::ConnPtr conn = tdb.connect();
        ASSERT_EQ(PQsetClientEncoding(conn.get(), c.encoding), 0);
        db::Database base;
        if (c.refused) {
            try {
                base.bindHandle(conn.get());
                FAIL() << "bound";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.message().contains("codificação")) << e.what();
            }
            continue;
        }
        base.bindHandle(conn.get());
        const QString texto = QString::fromUtf8(c.text);
        db::Query q(base);
        q.setSql(QStringLiteral("select '%1' as \"Código\", cast(:p as text) as eco, "
                                "cast(:p as text) = '%1' as igual")
                     .arg(texto));
        q.setText("p", texto);
        q.open();
        EXPECT_EQ(q.field("código").asString(), texto);
        EXPECT_EQ(q.field("eco").asString(), texto);
        EXPECT_EQ(q.field("igual").asString(), "True");
        EXPECT_EQ(q.fieldName(0), "Código");

        db::Query erro(base);
        erro.setSql("select cast(:p as integer)");
        erro.setText("p", "ação");
        try {
            erro.open();
            FAIL() << "accepted";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains("ação")) << e.what();
        }
    }
}

// Someone else's lock: with a wait handler the statement does not block the
// thread, the handler hears of the lock and cancels it, and the host's
// transaction goes on; the host's own limits (lock_timeout, statement_timeout)
// are told in Portuguese, the server's text kept as the detail.
TEST(StatementWaitTest, ALockIsSeenAndTheStatementCancelledOnRequest) {
    testsupport::TestDatabase tdb("dbwait");
    tdb.exec("create table bloqueada (v int)");
    db::ConnPtr outro = tdb.connect();
    db::ResultPtr(PQexec(outro.get(), "begin; lock table bloqueada in access exclusive mode"));

    db::ConnPtr host = tdb.connect();
    db::Database base;
    base.bindHandle(host.get());
    base.executeSimple("begin");
    bool viuBloqueio = false, usoDuranteEspera = false;
    int ultimaEspera = 0;
    base.setWaitHandler([&](const db::Database::Wait& w) {
        viuBloqueio = viuBloqueio || w.lock;
        usoDuranteEspera = usoDuranteEspera || base.inUse();
        ultimaEspera = w.elapsedMs;
        return !w.lock && w.elapsedMs < 10000;
    });
    db::Query q(base);
    q.setSql("select count(*) from bloqueada");
    EXPECT_THROW(q.open(), db::Cancelled);
    EXPECT_TRUE(viuBloqueio);
    EXPECT_TRUE(usoDuranteEspera);
    EXPECT_LT(ultimaEspera, 10000);
    EXPECT_FALSE(base.inUse());
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    base.setWaitHandler({});

    const struct {
        const char* limite;
        const char* comando;
        const char* estado;
        const char* mensagem;
    } limites[] = {
        {"set lock_timeout = '100ms'", "select count(*) from bloqueada", "55P03",
         "Uma tabela que esta consulta lê está bloqueada por outra sessão"},
        {"set statement_timeout = '100ms'", "select pg_sleep(5)", "57014",
         "A consulta foi cancelada pelo servidor"},
    };
    for (const auto& l : limites) {
        SCOPED_TRACE(l.limite);
        base.executeSimple(QString::fromLatin1(l.limite));
        try {
            base.executeSimple(QString::fromLatin1(l.comando));
            FAIL() << "no limit";
        } catch (const db::Cancelled&) {
            FAIL() << "a limit of the host is not a cancel of ours";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.sqlState(), l.estado);
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(l.mensagem))) << e.what();
            EXPECT_FALSE(e.detail().isEmpty());
        }
        base.executeSimple("reset lock_timeout; reset statement_timeout");
    }
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    db::ResultPtr(PQexec(outro.get(), "rollback"));
}

// A statement sent ahead runs while the caller goes on, inside the host's
// transaction: its rows are taken later; another statement meanwhile waits
// for it first, and both read right, the host's own statement too; its error comes with its rows,
// the host's transaction usable; dropped while it runs, it is cancelled at once and nothing of it
// goes on in the session.
TEST(AheadTest, SentAheadTakenAfterOthersFailingOrDropped) {
    testsupport::TestDatabase tdb("dbahead");
    db::ConnPtr host = tdb.connect();
    db::Database base;
    base.bindHandle(host.get());
    base.executeSimple("begin");

    db::Query ahead(base), other(base);
    ahead.setSql("select g as v from generate_series(1, cast(:n as int)) g, pg_sleep(0.2)");
    ahead.setInteger("n", 3);
    ahead.sendAhead();
    EXPECT_TRUE(base.busyAhead());
    EXPECT_FALSE(ahead.isActive());
    other.setSql("select 42 as v");
    other.open(); // waits for the one ahead, keeps its result
    EXPECT_EQ(other.field("v").asInteger(), 42);
    ahead.open();
    EXPECT_EQ(ahead.recordCount(), 3);
    ahead.last();
    EXPECT_EQ(ahead.field("v").asInteger(), 3);
    ahead.close();

    // The host's own statement on its session, from a timer while ours runs:
    // libpq hands it the session only after dropping our pending rows, so
    // ours are read again rather than lost.
    ahead.sendAhead();
    EXPECT_STREQ(PQgetvalue(db::ResultPtr(PQexec(host.get(), "select 7")).get(), 0, 0), "7");
    ahead.open();
    EXPECT_EQ(ahead.recordCount(), 3);
    ahead.close();
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);

    ahead.setSql("select 1 / cast(:n as int) as v");
    ahead.setInteger("n", 0);
    ahead.sendAhead();
    EXPECT_THROW(ahead.open(), db::Error);
    EXPECT_EQ(PQtransactionStatus(host.get()), PQTRANS_INTRANS);
    other.close();
    other.open();
    EXPECT_EQ(other.field("v").asInteger(), 42);

    db::ConnPtr watcher = tdb.connect();
    const QByteArray state = "select state from pg_stat_activity where pid = " +
                             QByteArray::number(PQbackendPID(host.get()));
    ahead.setSql("select pg_sleep(60) is null as v");
    ahead.sendAhead();
    QElapsedTimer clock;
    clock.start();
    ahead.close();
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(base.busyAhead());
    const db::ResultPtr r(PQexec(watcher.get(), state.constData()));
    ASSERT_EQ(PQntuples(r.get()), 1);
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "idle in transaction");
    other.close();
    other.open();
    EXPECT_EQ(other.field("v").asInteger(), 42);
    base.executeSimple("rollback");
}

} // namespace
