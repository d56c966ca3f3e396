// Pipelines over real queries: a band event re-opens the query behind a
// sub-report for each billing day, as the day footers of the sales report do.
#include "query.h"
#include "report/query_pipeline.h"
#include "report_fixture.h"
#include "test_database.h"

using namespace rpt;

namespace {

// Every test in this suite shares one test database, built once before the first test and dropped
// after the last. On 2024-03-01 it holds sales of 10 and 11.5 and returns of 1.25 and 2; on
// 2024-03-02 it holds one sale of 20 and no returns.
class QueryPipelineTest : public fixture::EngineTest {
protected:
    static void SetUpTestSuite() {
        fixture::EngineTest::SetUpTestSuite();
        base = std::make_unique<testsupport::TestDatabase>("report");
        base->exec("CREATE TABLE vendas (dia date, valor numeric);"
                   "INSERT INTO vendas VALUES ('2024-03-01', 10), ('2024-03-01', 11.5),"
                   " ('2024-03-02', 20);"
                   "CREATE TABLE devolucoes (dia date, valor numeric);"
                   "INSERT INTO devolucoes VALUES ('2024-03-01', 1.25), ('2024-03-01', 2);");
    }
    // Resetting the static pointer here removes the database when the suite ends rather than at
    // program exit.
    static void TearDownTestSuite() { base.reset(); }
    static std::unique_ptr<testsupport::TestDatabase> base;
};
std::unique_ptr<testsupport::TestDatabase> QueryPipelineTest::base;

TEST_F(QueryPipelineTest, DayFooterReopensTheReturnsQueryOfItsDay) {
    db::Query sales(base->database());
    sales.setSql("SELECT dia AS \"DATA_FATURAMENTO\", valor AS \"VALOR\"\n"
                 "FROM vendas\nORDER BY dia, valor");
    sales.open();
    db::Query returns(base->database());
    // The returns query takes its day through the :p_data parameter, which the footer event sets
    // before each open.
    returns.setSql("SELECT valor AS \"VALOR\" FROM devolucoes WHERE dia = :p_data ORDER BY valor");
    QueryPipeline salesPipe(sales, "ppBDEPipeline1");
    QueryPipeline returnsPipe(returns, "ppBDEPipeline3");

    Report r("PPR_ResultadoVenda");
    fixture::smallPage(r, false);
    r.page.paper = QSizeF(100, 300);
    r.pipeline = &salesPipe;
    r.detail(4).add<DBText>("valor", QRectF(0, 0, 20, 4), nullptr, "VALOR", "#,0.00;-#,0.00");
    auto& day =
        r.addGroup("ppGroup2", "DATA_FATURAMENTO", "ppGroupHeaderBand2", "ppGroupFooterBand2");
    auto& footer = day.footer();
    footer.dynamicHeight = true;
    footer.add<DBText>("dia", QRectF(0, 0, 20, 4), nullptr, "DATA_FATURAMENTO");
    auto& sub = footer.add<SubReport>("ppSubReportDevolucao", QRectF(0, 4, 80, 4));
    sub.report().pipeline = &returnsPipe;
    sub.report().detail(4).add<DBText>("devolvido", QRectF(0, 0, 20, 4), nullptr, "VALOR",
                                       "#,0.00;-#,0.00");
    auto& net = footer.add<Variable>("vVendaLiquida", QRectF(0, 8, 20, 4), "#,0.00;-#,0.00");
    // Because the net value shifts with the sub-report, it moves down by as many lines as that
    // day's returns print.
    net.shiftRelativeTo = &sub;
    int reopened = 0;
    // The test stops unless the call reports success in attaching the event to the footer band
    // named here.
    ASSERT_TRUE(r.onBeforePrint("ppGroupFooterBand2", [&](Band&) {
        // The query is closed before the parameter changes and is opened again afterwards, so each
        // day reads only its own returns.
        returns.close();
        returns.setDateTime("p_data", salesPipe.value("DATA_FATURAMENTO").toDateTime());
        returns.open();
        ++reopened;
        double sum = 0;
        for (returns.first(); !returns.eof(); returns.next())
            sum += returns.field("VALOR").asFloat();
        // VALOR is the current sales row, which at footer time is the day's last sale. For day 1
        // that gives 11.50 - (1.25 + 2.00) = 8.25, and for day 2 it gives 20 - 0 = 20.
        net.setValue(salesPipe.number("VALOR") - sum);
    }));

    const auto doc = generate(r);

    // The footer prints once per billing day, which gives two reopens.
    EXPECT_EQ(reopened, 2);
    // On day 2 the sub-report has no rows, so no "devolvido" line appears between the date and the
    // net value.
    EXPECT_EQ(fixture::flow(*doc),
              (QStringList{"valor=10,00", "valor=11,50", "dia=01/03/2024", "devolvido=1,25",
                           "devolvido=2,00", "vVendaLiquida=8,25", "valor=20,00", "dia=02/03/2024",
                           "vVendaLiquida=20,00"}));
}

// The query is never opened before the first checks, so the pipeline must report end of data and
// an invalid value rather than fail.
TEST_F(QueryPipelineTest, ClosedQueryReadsAsEmpty) {
    db::Query total(base->database());
    total.setSql("SELECT sum(valor) AS total FROM vendas");
    QueryPipeline pipe(total);
    EXPECT_TRUE(pipe.eof());
    EXPECT_FALSE(pipe.value("TOTAL").isValid());
    total.open();
    pipe.first();
    // The single row of the sum is 10 + 11.5 + 20 = 41.5.
    EXPECT_DOUBLE_EQ(pipe.number("total"), 41.5);
    pipe.next();
    // Stepping past the only row brings back the same empty reading as the closed query.
    EXPECT_TRUE(pipe.eof());
    EXPECT_FALSE(pipe.value("TOTAL").isValid());
}

} // namespace

namespace {

// What a query hands over that no decimal holds is refused, naming its column,
// in Portuguese; nothing becomes 0.
TEST_F(QueryPipelineTest, ValuesNoDecimalHoldsAreRefusedNamingTheirColumn) {
    // Each case leaves one of the two texts null. When lido is set, the value must read back as
    // exactly that decimal; otherwise the read must be refused, with valor as the text quoted in
    // the message.
    const struct {
        const char* sql;
        const char* valor; // nullptr: read back as this text
        const char* lido;
    } casos[] = {
        {"'NaN'::numeric", "NaN", nullptr},
        {"1e300::float8", "1e+300", nullptr},
        {"'-Infinity'::float8", "-Infinity", nullptr},
        {"(10::numeric ^ 40)", "10000000000000000000000000000000000000000", nullptr},
        {"1.5e-7::float8", nullptr, "0.00000015"},
        {"12345678901234567890.123456789::numeric", nullptr, "12345678901234567890.123456789"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        db::Query q(base->database());
        // Every case selects a single column named VENDA_BRUTA, and the refusal message must name
        // it.
        q.setSql(QStringLiteral("SELECT %1 AS \"VENDA_BRUTA\"").arg(QString::fromLatin1(c.sql)));
        q.open();
        QueryPipeline p(q, "ppBDEPipeline1");
        p.first();
        // Values within range must come back exact. For example, the float 1.5e-7 must equal the
        // decimal 0.00000015, and the long numeric must keep all nine fractional digits.
        if (c.lido) {
            EXPECT_TRUE(*p.decimal(0) == *Decimal::parse(QByteArrayView(c.lido)))
                << p.decimal(0)->toString().toStdString();
            continue;
        }
        // NaN, the infinities, 1e300 and 10^40 must all raise DecimalRangeError. The message
        // starts with the column and the value as the query gave it, for example "1e+300".
        try {
            p.decimal(0);
            ADD_FAILURE() << "no refusal";
        } catch (const DecimalRangeError& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("A coluna \"VENDA_BRUTA\" trouxe o valor %1: o valor ")
                    .arg(QString::fromLatin1(c.valor))))
                << e.what();
        }
    }
}

} // namespace
