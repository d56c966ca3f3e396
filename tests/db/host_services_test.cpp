// The host database services the library relies on, as the development database
// provides them: session-private IN-lists and session table, the current company,
// the cost and freight functions.
#include "query.h"
#include "test_database.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// All tests share one database, created and seeded once for the suite, so rows one test leaves
// stay visible to the next.
class HostServices : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tdb = new testsupport::TestDatabase("dbservices");
        // Capote costs for product '10': company 1 from 2026-01-01 at 5.0 and from 2026-02-01 noon
        // at 6.0, company 2 at 9.0; plain average costs for '10' and '20'; freight for load lists
        // 100 at 12.34 and 101 stored as null, both on item 5000.
        tdb->exec(R"(
            insert into orbex_mat.hist_custo_medio_capote values
                ('10', 1, '2026-01-01', 5.0), ('10', 1, '2026-02-01 12:00', 6.0),
                ('10', 2, '2026-01-01', 9.0);
            insert into orbex_mat.hist_custo_medio values
                ('10', 1, '2025-12-01', 4.5), ('20', 1, '2026-01-15', 7.25);
            insert into orbex_ven.rateio_frete values (100, 5000, 12.34), (101, 5000, null);
        )");
    }
    static void TearDownTestSuite() {
        delete tdb;
        tdb = nullptr;
    }
    static testsupport::TestDatabase* tdb;

    // Reads the first column of the first row; a null comes back as the word "null", so it differs
    // from empty text in the comparisons.
    static QString scalar(db::Database& d, const QString& sql) {
        db::Query q(d);
        q.setSql(sql);
        q.open();
        return q.field(0).isNull() ? QStringLiteral("null") : q.field(0).asString();
    }
};
testsupport::TestDatabase* HostServices::tdb = nullptr;

TEST_F(HostServices, InListRowsArePrivateToTheSessionThatWroteThem) {
    // A second connection bound by handle is a server session separate from the suite's own
    // database.
    db::ConnPtr otherConn = tdb->connect();
    db::Database other;
    other.bindHandle(otherConn.get());
    db::Database& mine = tdb->database();

    mine.executeSimple("insert into orbex.clausula_in (chave, numero) values (2, 1), (2, 3)");
    other.executeSimple("insert into orbex.clausula_in (chave, numero) values (2, 99)");
    EXPECT_EQ(scalar(mine, "select string_agg(numero::text, ',' order by numero) "
                           "from orbex.clausula_in where chave = 2"),
              "1,3");
    EXPECT_EQ(scalar(other, "select string_agg(numero::text, ',') from orbex.clausula_in"), "99");

    // The other session's delete of key 2 sees none of mine, so my two rows remain.
    other.executeSimple("delete from orbex.clausula_in where chave = 2");
    EXPECT_EQ(scalar(mine, "select count(*) from orbex.clausula_in"), "2");
    mine.executeSimple("delete from orbex.clausula_in");

    // A closed session's rows never reach a new one.
    other.executeSimple("insert into orbex.clausula_in (chave, numero) values (4, 1)");
    // After the session holding the key-4 row is closed and its connection released, a fresh
    // session counts no rows.
    other.close();
    otherConn.reset();
    db::ConnPtr fresh = tdb->connect();
    db::Database next;
    next.bindHandle(fresh.get());
    EXPECT_EQ(scalar(next, "select count(*) from orbex.clausula_in"), "0");
}

TEST_F(HostServices, SessionTableIsPrivateToo) {
    db::ConnPtr otherConn = tdb->connect();
    db::Database other;
    other.bindHandle(otherConn.get());
    tdb->database().executeSimple("insert into orbex.orbex_session (name, c_value, n_value) values "
                                  "('*BDE*LANGUAGE', '3', 1)");
    EXPECT_EQ(scalar(other, "select count(*) from orbex.orbex_session"), "0");
    EXPECT_EQ(scalar(tdb->database(), "select c_value from orbex.orbex_session"), "3");
    tdb->database().executeSimple("delete from orbex.orbex_session");
}

TEST_F(HostServices, CurrentCompanyBelongsToTheSession) {
    db::ConnPtr otherConn = tdb->connect();
    db::Database other;
    other.bindHandle(otherConn.get());
    // A new session starts with no company; set_empresa(2) changes only the session that ran it.
    EXPECT_EQ(scalar(other, "select pkg_orbex.get_empresa()"), "null");
    tdb->database().executeSimple("select pkg_orbex.set_empresa(2)");
    EXPECT_EQ(scalar(tdb->database(), "select pkg_orbex.get_empresa()"), "2");
    EXPECT_EQ(scalar(other, "select pkg_orbex.get_empresa()"), "null");
}

// One call: the function name, product code, date as "yyyy-MM-dd HH:mm:ss", company and the
// expected text, "null" for no cost.
struct CostCase {
    const char* function;
    const char* product;
    const char* date;
    int company;
    const char* expected;
};

TEST_F(HostServices, CostFunctionsReturnTheLatestCostAtOrBeforeTheDate) {
    // For '10' and company 1, 2026-01-31 23:59:59 lies between the 01-01 and 02-01 noon rows, so
    // the earlier 5.0 applies.
    const CostCase cases[] = {
        {"custo_medio_capote", "10", "2026-01-31 23:59:59", 1, "5.0"},
        {"custo_medio_capote", "10", "2026-02-01 12:00:00", 1, "6.0"}, // the same instant counts
        {"custo_medio_capote", "10", "2026-02-01 11:59:59", 1, "5.0"},
        {"custo_medio_capote", "10", "2025-12-31 00:00:00", 1, "null"}, // before any cost
        {"custo_medio_capote", "10", "2026-06-01 00:00:00", 2, "9.0"},  // per company
        {"custo_medio_capote", "20", "2026-06-01 00:00:00", 1, "null"}, // not in this table
        {"custo_medio", "20", "2026-06-01 00:00:00", 1, "7.25"},
        {"custo_medio", "10", "2026-06-01 00:00:00", 3, "null"},
    };
    for (const CostCase& c : cases) {
        db::Query q(tdb->database());
        q.setSql(
            QStringLiteral("select orbex_mat.%1(:p, :d, cast(:e as integer))").arg(c.function));
        q.setText("p", c.product);
        q.setDateTime("d", QDateTime::fromString(c.date, "yyyy-MM-dd HH:mm:ss"));
        q.setInteger("e", c.company);
        q.open();
        const QString got = q.field(0).isNull() ? "null" : q.field(0).asString();
        // The streamed values name the failing case, since all cases share one loop.
        EXPECT_EQ(got, c.expected) << c.function << " " << c.product << " " << c.date;
    }
}

TEST_F(HostServices, FreightShareIsTheRowOfTheLoadListAndItem) {
    db::Database& d = tdb->database();
    // Load list 100 has a stored value; 101 stores null, 102 has no row and a null list id matches
    // none, and all three read as null.
    EXPECT_EQ(scalar(d, "select orbex_ven.rateio_frete_item(100, 5000)"), "12.34");
    EXPECT_EQ(scalar(d, "select orbex_ven.rateio_frete_item(101, 5000)"), "null");
    EXPECT_EQ(scalar(d, "select orbex_ven.rateio_frete_item(102, 5000)"), "null");
    EXPECT_EQ(scalar(d, "select orbex_ven.rateio_frete_item(null, 5000)"), "null");
}

TEST_F(HostServices, CompanyPermissionsApply) {
    db::Database& d = tdb->database();

    d.executeSimple(
        "insert into orbex_fis.empresa (codigo_empresa, razao_social) values (1, 'a'), (2, 'b')");
    d.executeSimple("create role limitado nologin");
    // The role limitado is allowed company 2 only, of the two companies inserted.
    d.executeSimple("insert into orbex.usuario_empresa values ('limitado', 2)");
    d.executeSimple("grant usage on schema orbex, orbex_fis to limitado;"
                    "grant select on orbex.empresas_permitidas, orbex.usuario_empresa, "
                    "orbex_fis.empresa to limitado");
    // Read as limitado, the view lists only its company, 2, not 1.
    d.executeSimple("set role limitado");
    const QString seen =
        scalar(d, "select string_agg(codigo_empresa::text, ',') from orbex.empresas_permitidas");
    // The role is reset before dropping, since a role cannot be dropped while it is the current
    // one; drop owned by first removes its grants.
    d.executeSimple("reset role");
    d.executeSimple("drop owned by limitado; drop role limitado");
    EXPECT_EQ(seen, "2");
}

} // namespace
