// Pipelines over real queries: a band event re-opens the query behind a
// sub-report for each billing day, as the day footers of the sales report do.
#include "query.h"
#include "report/query_pipeline.h"
#include "report_fixture.h"
#include "test_database.h"

using namespace rpt;

namespace {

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
    net.shiftRelativeTo = &sub;
    int reopened = 0;
    r.onBeforePrint("ppGroupFooterBand2", [&](Band&) {
        returns.close();
        returns.setDateTime("p_data", salesPipe.value("DATA_FATURAMENTO").toDateTime());
        returns.open();
        ++reopened;
        double sum = 0;
        for (returns.first(); !returns.eof(); returns.next())
            sum += returns.field("VALOR").asFloat();
        net.setValue(salesPipe.number("VALOR") - sum);
    });

    const auto doc = generate(r);

    EXPECT_EQ(reopened, 2);
    EXPECT_EQ(fixture::flow(*doc),
              (QStringList{"valor=10,00", "valor=11,50", "dia=01/03/2024", "devolvido=1,25",
                           "devolvido=2,00", "vVendaLiquida=8,25", "valor=20,00", "dia=02/03/2024",
                           "vVendaLiquida=20,00"}));
}

TEST_F(QueryPipelineTest, ClosedQueryReadsAsEmpty) {
    db::Query total(base->database());
    total.setSql("SELECT sum(valor) AS total FROM vendas");
    QueryPipeline pipe(total);
    EXPECT_TRUE(pipe.eof());
    EXPECT_FALSE(pipe.value("TOTAL").isValid());
    total.open();
    pipe.first();
    EXPECT_DOUBLE_EQ(pipe.number("total"), 41.5);
    pipe.next();
    EXPECT_TRUE(pipe.eof());
    EXPECT_FALSE(pipe.value("TOTAL").isValid());
}

} // namespace
