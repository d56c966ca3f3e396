// The helper routines against the real server: statements, conversions of the
// values they send, IN-list type rules and the logo.
#include "funcoes_banco.h"
#include "shell_fixture.h"
#include "valor_texto.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class FuncoesBanco : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Building ShellDatabase also binds the shared data module to the test connection, so
        // every helper called below runs on this database.
        base = new ShellDatabase("shellfuncoes");
        // Warehouse 11 has a null name and 13 an empty one, so ConsultaValor can be seen telling a
        // null column, an empty text and a missing row (99) apart. Company 2 starts with no logo.
        base->tdb.exec(R"(
            insert into orbex_fis.empresa (codigo_empresa, razao_social) values
                (1, 'Fábrica de Pães São João ltda'), (2, 'Sem logotipo');
            insert into orbex_mat.almoxarifado (codigo_almoxarifado, nome) values
                (10, 'Central'), (11, null), (12, 'Filial'), (13, '');
            insert into orbex_mat.estado values ('SP', 'São Paulo');
            insert into orbex_ven.produto (sequencial_produto, codigo_produto, descricao)
                values (1, '10', 'Linguiça');
            insert into orbex_mat.natureza_operacao values (5.102, 'Venda');
        )");
    }
    // ShellDatabase's destructor clears the global DataModule_Library pointer before the module
    // and database go.
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
    }
    // IN-list rows pile up per key until cleared, so each test starts from an empty table;
    // GravaClausulaInRefusesOtherTypesBeforeWriting counts every row and relies on this.
    void TearDown() override { base->tdb.exec("delete from orbex.clausula_in"); }

    static ShellDatabase* base;
};
ShellDatabase* FuncoesBanco::base = nullptr;

// The expected text shows only the unaccented letters upper-cased ("á", "ã" stay as they are). A
// code with no company row gives empty text rather than an error.
TEST_F(FuncoesBanco, NomeEmpresaCapitalisesOnlyPlainLetters) {
    EXPECT_EQ(NomeEmpresa(1), "FáBRICA DE PãES SãO JOãO LTDA");
    EXPECT_EQ(NomeEmpresa(99), "");

    // No statement for "all companies": it answers even without a connection.
    base->modulo->Database1.bindHandle(nullptr);
    // Zero and negative codes both answer "<Todas>" while the handle is unbound, so neither
    // reaches the server; a real code then raises db::ConnectionLost.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    EXPECT_THROW(NomeEmpresa(1), db::ConnectionLost);
    // Rebinding restores the connection for the rest of the suite, which shares this one
    // ShellDatabase.
    base->modulo->Database1.bindHandle(base->tdb.handle());
}

TEST_F(FuncoesBanco, ConsultaValorTellsAMissingRowFromAnEmptyColumn) {
    // Only the key value and the optional extra condition vary; table, column and key column stay
    // fixed.
    const auto almox = [](const QVariant& chave, const QString& condicao = {}) {
        return ConsultaValor("orbex_mat.almoxarifado", "nome", "codigo_almoxarifado", condicao,
                             chave);
    };
    EXPECT_EQ(almox(10).toString(), "Central");
    EXPECT_EQ(almox(10.0).toString(), "Central"); // a whole double sends its digits
    EXPECT_EQ(almox(QStringLiteral("12")).toString(), "Filial");
    // No row is null; a row whose column holds an empty text gives that text.
    EXPECT_FALSE(almox(99).isValid());
    EXPECT_TRUE(almox(13).isValid());
    EXPECT_EQ(almox(13).toString(), "");
    EXPECT_TRUE(almox(11).isNull()); // a null column reads as null too
    // The extra condition narrows the lookup: with "ativo = 0" row 10 no longer matches and the
    // result is invalid, just like a missing row.
    EXPECT_EQ(almox(10, "ativo = 1").toString(), "Central");
    EXPECT_FALSE(almox(10, "ativo = 0").isValid());

    // Upper-case schema, table and column names still find the lower-case objects.
    EXPECT_EQ(ConsultaValor("ORBEX_MAT.ESTADO", "NOME", "UF", {}, "SP").toString(), "São Paulo");
    // An integer key 10 still finds the text key '10'.
    EXPECT_EQ(ConsultaValor("orbex_ven.produto", "descricao", "codigo_produto", {}, 10).toString(),
              "Linguiça");
    // A fractional double must reach the server as digits equal to the stored key 5.102.
    EXPECT_EQ(
        ConsultaValor("ORBEX_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", {}, 5.102)
            .toString(),
        "Venda");
}

// A table name carrying a second statement and a column name carrying "from" and a comment marker
// are both refused with db::Error.
TEST_F(FuncoesBanco, ConsultaValorRefusesNamesThatAreNotIdentifiersAndRaisesServerErrors) {
    EXPECT_THROW(
        ConsultaValor("orbex_mat.almoxarifado; drop table x", "nome", "codigo_almoxarifado", {}, 1),
        db::Error);
    EXPECT_THROW(
        ConsultaValor("orbex_mat.almoxarifado", "nome from x --", "codigo_almoxarifado", {}, 1),
        db::Error);
    try {
        ConsultaValor("orbex_mat.nao_existe", "nome", "codigo", {}, 1);
        FAIL() << "no error";
    } catch (const db::Error& e) {
        // 42P01 is PostgreSQL's undefined-table state, and the message names the missing table.
        EXPECT_EQ(e.sqlState(), "42P01");
        EXPECT_TRUE(e.message().contains("nao_existe"));
    }
    // A key the column cannot read is the server's conversion error.
    EXPECT_THROW(ConsultaValor("orbex_mat.almoxarifado", "nome", "codigo_almoxarifado", {}, "x1"),
                 db::Error);
}

// The session company set by pkg_orbex.set_empresa must come back as a QVariant holding Int, not
// text or a wider integer.
TEST_F(FuncoesBanco, EmpresaAtualIsTheSessionsCompanyAsAnInt) {
    base->tdb.exec("select pkg_orbex.set_empresa(2)");
    const QVariant v = EmpresaAtual();
    EXPECT_EQ(v.typeId(), QMetaType::Int);
    EXPECT_EQ(v.toInt(), 2);
}

// Inside a transaction PostgreSQL's localtimestamp stays at the transaction start. Sleeping 1.1 s
// and then requiring the result to be at least 1 s later shows the helper reads the statement's
// clock. Zero milliseconds shows the value is cut to whole seconds.
TEST_F(FuncoesBanco, DataHoraServidorIsTheStatementsTimeNotTheTransactions) {
    base->tdb.exec("begin");
    const QDateTime inicio = QDateTime::fromString(
        base->scalar("select to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')"), Qt::ISODate);
    base->tdb.exec("select pg_sleep(1.1)");
    const QDateTime servidor = DataHoraServidor();
    base->tdb.exec("rollback");
    EXPECT_EQ(servidor.time().msec(), 0);
    EXPECT_GE(inicio.secsTo(servidor), 1);
    EXPECT_LE(std::abs(servidor.secsTo(QDateTime::currentDateTime())), 5);
}

// Each case names the one column of numero, data and caracter that should hold the value; the
// other two must stay null. Dates read back day first, so QDate(2026, 2, 3) appears as 03/02/2026.
TEST_F(FuncoesBanco, GravaClausulaInWritesTheColumnOfTheValuesType) {
    struct Caso {
        QVariant valor;
        const char* numero;
        const char* data;
        const char* caracter;
    };
    const Caso casos[] = {
        {QVariant::fromValue<short>(-3), "-3", "null", "null"},
        {QVariant(42), "42", "null", "null"},
        {QVariant::fromValue<uchar>(200), "200", "null", "null"},
        {QVariant(1.5f), "1.5", "null", "null"},
        {QVariant(1234.5678), "1234.5678", "null", "null"},
        {QVariant(QDate(2026, 2, 3)), "null", "03/02/2026", "null"},
        {QVariant(QDateTime(QDate(2026, 12, 1), QTime(13, 45, 10))), "null", "01/12/2026 13:45:10",
         "null"},
        {QVariant(QStringLiteral("Açúcar")), "null", "null", "Açúcar"},
        {QVariant(QByteArray("RS")), "null", "null", "RS"},
    };
    for (const Caso& c : casos) {
        // Clearing key 7 before each case leaves only that case's row to read.
        LimpaClausulaIn(7);
        GravaClausulaIn(7, c.valor);
        EXPECT_EQ(base->scalar("select numero from orbex.clausula_in where chave = 7"), c.numero)
            << c.valor.typeName();
        EXPECT_EQ(base->scalar("select data from orbex.clausula_in where chave = 7"), c.data)
            << c.valor.typeName();
        EXPECT_EQ(base->scalar("select caracter from orbex.clausula_in where chave = 7"),
                  c.caracter)
            << c.valor.typeName();
    }
}

// Invalid and null variants, bool, 64-bit, unsigned, ushort and signed char values and lists all
// fail with the same message. The final count of zero shows that no refused value left a row.
TEST_F(FuncoesBanco, GravaClausulaInRefusesOtherTypesBeforeWriting) {
    const QVariant recusados[] = {
        QVariant(),
        QVariant::fromValue(nullptr),
        QVariant(true),
        QVariant(qint64(1)),
        QVariant(quint64(1)),
        QVariant(uint(1)),
        QVariant::fromValue<ushort>(1),
        QVariant::fromValue<signed char>(1),
        QVariant(QVariantList{1, 2}),
    };
    for (const QVariant& v : recusados) {
        try {
            GravaClausulaIn(3, v);
            ADD_FAILURE() << "accepted " << v.typeName();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(base->scalar("select count(*) from orbex.clausula_in"), "0");
}

// Writing {1, 2} and then {1, 2, 3} under key 2 gives five rows, duplicates kept. Clearing key 2
// leaves key 25's row untouched.
TEST_F(FuncoesBanco, ListsAccumulateUntilClearedAndKeysStayApart) {
    for (int i : {1, 2})
        GravaClausulaIn(2, i);
    for (int i : {1, 2, 3})
        GravaClausulaIn(2, i); // no clearing in between: both sets stay
    GravaClausulaIn(25, QStringLiteral("L1"));
    EXPECT_EQ(base->scalar("select count(*) from orbex.clausula_in where chave = 2"), "5");
    LimpaClausulaIn(2);
    EXPECT_EQ(base->scalar("select count(*) from orbex.clausula_in where chave = 2"), "0");
    EXPECT_EQ(base->scalar("select caracter from orbex.clausula_in where chave = 25"), "L1");
}

// A 12×8 red BMP is stored as company 1's logo through a bound bytes parameter, then read back
// with the session company set to 1.
TEST_F(FuncoesBanco, LogotipoEmpresaIsTheCurrentCompanysImageOrNothing) {
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    {
        db::Query q(base->tdb.database());
        q.setSql("update orbex_fis.empresa set logotipo = :b where codigo_empresa = 1");
        q.setParam("b", db::SqlValue::bytes(bmp));
        q.execSql();
    }

    base->tdb.exec("select pkg_orbex.set_empresa(1)");
    const QImage lido = LogotipoEmpresa();
    EXPECT_EQ(lido.size(), QSize(12, 8));
    EXPECT_EQ(lido.pixelColor(3, 3), QColor(Qt::red));

    // A null logo, two bytes that do not decode as an image and a company with no row all give a
    // null QImage.
    base->tdb.exec("select pkg_orbex.set_empresa(2)"); // null logo
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    base->tdb.exec(
        "update orbex_fis.empresa set logotipo = '\\x0102'::bytea where codigo_empresa = 2");
    EXPECT_TRUE(LogotipoEmpresa().isNull()); // not an image
    base->tdb.exec("select pkg_orbex.set_empresa(99)");
    EXPECT_TRUE(LogotipoEmpresa().isNull());

    // With no connection the helper still returns a null image instead of throwing.
    base->modulo->Database1.bindHandle(nullptr);
    EXPECT_NO_THROW(EXPECT_TRUE(LogotipoEmpresa().isNull()));
    base->modulo->Database1.bindHandle(base->tdb.handle());
}

// Whole doubles lose their fraction, and 0.1 + 0.2 prints as 0.3 rather than its full binary
// expansion. Dates take ISO order and an invalid variant gives empty text.
TEST(TextoDoValor, NumbersAndDatesInTheFormsTheServerReads) {
    EXPECT_EQ(TextoDoValor(3.0), "3");
    EXPECT_EQ(TextoDoValor(-0.25), "-0.25");
    EXPECT_EQ(TextoDoValor(0.1 + 0.2), "0.3");
    EXPECT_EQ(TextoDoValor(qint64(12345678901234)), "12345678901234");
    EXPECT_EQ(TextoDoValor(QDate(2026, 1, 31)), "2026-01-31");
    EXPECT_EQ(TextoDoValor(QDateTime(QDate(2026, 1, 31), QTime(0, 0, 1))), "2026-01-31 00:00:01");
    EXPECT_EQ(TextoDoValor(QVariant()), "");
}

} // namespace
