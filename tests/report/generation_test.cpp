/*
 * Runs generate() on small reports and checks what it prints: group headers and footers with
 * per-group sums, nested groups and the outline, a footer moved to a new page, one and two passes,
 * events that change bands, wrapped text and cancellation. Each test fills a MemoryPipeline,
 * points Report::pipeline at it, adds bands and controls, then reads the document through
 * fixture::flow (name=text in print order, "--" at each page break), textsOf and printedTexts.
 */
#include "report_fixture.h"

using namespace rpt;
using fixture::EngineTest;

namespace {

// Rows of (group, value); a group on the first column.
struct GroupedReport {
    // Declared before report so it is destroyed after it; the report keeps only data.get().
    std::unique_ptr<MemoryPipeline> data =
        fixture::pipeline({"GRP", "VAL"}, {{"A", 1}, {"A", 2}, {"B", 30}, {"C", 400}, {"C", 500}});
    Report report{"grouped"};
    Group* group = nullptr;

    GroupedReport() {
        fixture::smallPage(report, false);
        report.page.paper = QSizeF(100, 300);
        report.pipeline = data.get();
        // The last two names label the header and footer bands, so onBeforePrint("gf") can reach
        // the footer by name.
        group = &report.addGroup("g", "GRP", "gh", "gf");
        group->header().height = 5;
        group->header().add<DBText>("key", QRectF(0, 0, 20, 5), nullptr, "GRP");
        report.detail(5, "detail").add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");
        group->footer().height = 5;
        group->footer().add<DBText>("lastVal", QRectF(0, 0, 20, 5), nullptr, "VAL");
        // Passing the group makes the sum restart at each break: A gives 1+2=3, B 30, C
        // 400+500=900; groupAvg for A is 3/2, printed 1,5 by the pattern 0.0.
        group->footer().add<Variable>("groupSum", QRectF(20, 0, 20, 5), "#,0").sumOf("VAL", group);
        group->footer()
            .add<Variable>("groupAvg", QRectF(40, 0, 20, 5), "0.0")
            .averageOf("VAL", group);
        // Without a group the summary sum runs over every row, 3+30+900=933, and summaryVal still
        // reads the last row's 500.
        auto& summary = report.summary(5, "summary");
        summary.add<Variable>("total", QRectF(0, 0, 20, 5), "#,0").sumOf("VAL");
        summary.add<DBText>("summaryVal", QRectF(20, 0, 20, 5), nullptr, "VAL");
    }
};

TEST_F(EngineTest, GroupFootersStandOnTheGroupsLastRowAndSumsResetPerGroup) {
    GroupedReport g;
    QStringList footerEventSaw;
    // The footer event reads the pipeline's current row, which is the last row of the closing
    // group, not the first row of the next one.
    g.report.onBeforePrint("gf", [&](Band&) { footerEventSaw << g.data->value("VAL").toString(); });

    const auto doc = generate(g.report);

    EXPECT_EQ(fixture::flow(*doc),
              (QStringList{"key=A", "val=1", "val=2", "lastVal=2", "groupSum=3", "groupAvg=1,5",
                           "key=B", "val=30", "lastVal=30", "groupSum=30", "groupAvg=30,0", "key=C",
                           "val=400", "val=500", "lastVal=500", "groupSum=900", "groupAvg=450,0",
                           "total=933", "summaryVal=500"}));
    EXPECT_EQ(footerEventSaw, (QStringList{"2", "30", "500"}));
    EXPECT_TRUE(doc->complete);
    // Each break is an outline node pointing at its page.
    ASSERT_EQ(doc->outline.size(), 3u);
    EXPECT_EQ(doc->outline[2].text, "C");
}

TEST_F(EngineTest, NestedGroupsCloseInnerFootersWhenTheOuterBreaks) {
    auto data = fixture::pipeline({"DAY", "BRK", "V"}, {{1, "x", 1}, {1, "y", 2}, {2, "y", 3}});
    Report r("nested");
    fixture::smallPage(r, false);
    r.page.paper = QSizeF(100, 300);
    r.pipeline = data.get();
    auto& day = r.addGroup("day", "DAY");
    auto& brk = r.addGroup("brk", "BRK");
    // daySum restarts per day: 1+2=3 on day 1 and 3 on day 2.
    day.footer().add<Variable>("daySum", QRectF(0, 0, 10, 4)).sumOf("V", &day);
    day.footer().height = 4;
    brk.footer().add<Variable>("brkSum", QRectF(0, 0, 10, 4)).sumOf("V", &brk);
    brk.footer().height = 4;
    r.detail(4).add<DBText>("v", QRectF(0, 0, 10, 4), nullptr, "V");

    const auto doc = generate(r);

    // Break "y" continues on day 2 with the same value but still breaks, since
    // the outer group did.
    EXPECT_EQ(fixture::flow(*doc), (QStringList{"v=1", "brkSum=1", "v=2", "brkSum=2", "daySum=3",
                                                "v=3", "brkSum=3", "daySum=3"}));
    // Two day nodes at the top, the first holding its breaks x and y.
    ASSERT_EQ(doc->outline.size(), 2u);
    EXPECT_EQ(doc->outline[0].children.size(), 2u);

    // An outer group without nodes of its own: the breaks are the outline's
    // first level, one per break of either group.
    day.outline = false;
    // With the day nodes off, the three breaks x, y and y sit flat at the top.
    const auto semDias = generate(r);
    ASSERT_EQ(semDias->outline.size(), 3u);
    EXPECT_TRUE(semDias->outline[0].children.empty());
}

TEST_F(EngineTest, FooterThatDoesNotFitMovesToTheNextPageWithHeadersAndPageNumbers) {
    // Six 10 mm lines fit: five details and the group header fill page 1, so
    // the footer goes to page 2.
    auto data =
        fixture::pipeline({"GRP", "VAL"}, {{"A", 1}, {"A", 2}, {"A", 3}, {"A", 4}, {"A", 5}});
    Report r("paged");
    fixture::smallPage(r);
    r.pipeline = data.get();
    auto& g = r.addGroup("g", "GRP", "gh", "gf");
    g.header().height = 10;
    g.header().add<DBText>("key", QRectF(0, 0, 20, 5), nullptr, "GRP");
    r.detail(10).add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");
    g.footer().height = 10;
    // The group's sum is 1+2+3+4+5=15.
    g.footer().add<Variable>("sum", QRectF(0, 0, 20, 5)).sumOf("VAL", &g);
    int footerEvents = 0;
    g.footer().beforePrint = [&](Band&) { ++footerEvents; };

    const auto doc = generate(r);

    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(fixture::flow(*doc),
              (QStringList{"key=A", "val=1", "val=2", "val=3", "val=4", "val=5", "--", "sum=15"}));
    // The footer's event runs once, though the footer ends up on page 2 after failing to fit on
    // page 1.
    EXPECT_EQ(footerEvents, 1);
    const auto texts = printedTexts(*doc);
    // The footer starts page 2 right under the page header.
    EXPECT_DOUBLE_EQ(fixture::find(texts, "sum")->rect.top(), 20.0);
    // The page header and footer print on every page, so the title and the page number appear once
    // per page.
    EXPECT_EQ(textsOf(*doc, "title"), (QStringList{"Relatório", "Relatório"}));
    EXPECT_EQ(textsOf(*doc, "pageNo"), (QStringList{"1", "2"}));
    // The page footer sits at the bottom margin.
    EXPECT_DOUBLE_EQ(fixture::find(texts, "pageNo", 1)->rect.top(), 80.0);
}

// With one pass the report and summary events run once and the page-header event once per page,
// yet PageNofM already prints the total, 1 de 2. Two passes double every count.
TEST_F(EngineTest, TwoPassReportRunsEveryEventTwiceAndKnowsThePageCount) {
    auto data = fixture::pipeline({"VAL"}, {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}});
    Report r("twice");
    fixture::smallPage(r);
    r.pipeline = data.get();
    r.detail(10).add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");
    r.pageFooter().add<SystemVariable>("nOfM", QRectF(0, 0, 50, 5), SystemVariable::What::PageNofM);
    auto& summary = r.summary(10, "summary");
    auto& label = summary.add<Label>("summaryLabel", QRectF(0, 0, 50, 5));
    int reportEvents = 0, summaryEvents = 0, headerEvents = 0;
    r.beforePrint = [&](Report&) { ++reportEvents; };
    r.onBeforePrint("header", [&](Band&) { ++headerEvents; });
    // The caption records which pass printed the summary; the document kept after two passes shows
    // pass 2, so it comes from the last pass.
    summary.beforePrint = [&](Band&) { label.caption = QString("pass %1").arg(++summaryEvents); };

    r.passes = 1;
    auto doc = generate(r);
    EXPECT_EQ(reportEvents, 1);
    EXPECT_EQ(summaryEvents, 1);
    EXPECT_EQ(headerEvents, 2);
    EXPECT_EQ(textsOf(*doc, "nOfM"), (QStringList{"1 de 2", "2 de 2"}));

    reportEvents = summaryEvents = headerEvents = 0;
    r.passes = 2;
    doc = generate(r);
    EXPECT_EQ(reportEvents, 2);
    EXPECT_EQ(summaryEvents, 2);
    EXPECT_EQ(headerEvents, 4);
    EXPECT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(textsOf(*doc, "summaryLabel"), QStringList{"pass 2"});
}

// No rows: the detail never prints, the summary still does, and the title band is hidden by the
// report event, which runs before it prints; the page footer still numbers the single page.
TEST_F(EngineTest, BandsHiddenByAnEventAndEmptyDataStillGiveOnePage) {
    auto data = fixture::pipeline({"VAL"}, {});
    Report r("empty");
    fixture::smallPage(r);
    r.pipeline = data.get();
    r.detail(10).add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");
    r.summary(10).add<Label>("end", QRectF(0, 0, 20, 5), "Fim");
    auto& hidden = r.title(10, "titleBand");
    hidden.add<Label>("titleText", QRectF(0, 0, 20, 5), "Título");
    r.beforePrint = [&](Report&) { hidden.visible = false; };

    const auto doc = generate(r);

    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(fixture::flow(*doc), QStringList{"end=Fim"});
    EXPECT_EQ(textsOf(*doc, "pageNo"), QStringList{"1"});
}

// The report event runs before the first page header is laid out, so a caption it sets is what
// page 1 shows.
TEST_F(EngineTest, TheReportEventFillsTheFirstPageHeader) {
    auto data = fixture::pipeline({"VAL"}, {{1}});
    Report r("header");
    fixture::smallPage(r);
    r.pipeline = data.get();
    auto& caption = r.pageHeader(5, "header").add<Label>("company", QRectF(0, 0, 40, 5), "-");
    r.detail(5).add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");
    r.beforePrint = [&](Report&) { caption.caption = "EMPRESA"; };

    const auto doc = generate(r);

    EXPECT_EQ(textsOf(*doc, "company"), QStringList{"EMPRESA"});
}

// The first page header prints before the walk starts: its fields still find
// their columns, in a one-pass report as in the second pass of a two-pass one.
TEST_F(EngineTest, TheFirstPageHeaderReadsItsOwnColumns) {
    // A fresh pipeline and report for each pass count, so the second iteration starts from nothing
    // the first one changed.
    for (const int passes : {1, 2}) {
        auto data = fixture::pipeline({"VAL", "PERIODO"}, {{1, "março"}, {2, "março"}});
        Report r("header");
        fixture::smallPage(r);
        r.passes = passes;
        r.pipeline = data.get();
        r.pageHeader(5, "header").add<DBText>("periodo", QRectF(0, 0, 40, 5), nullptr, "PERIODO");
        r.detail(5).add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");

        const auto doc = generate(r);

        EXPECT_EQ(textsOf(*doc, "periodo"), QStringList{"março"}) << passes << " passes";
    }
}

// A 6 pt description wraps inside a 3.7 mm detail line; the label under it follows it through
// shiftRelativeTo, and the band grows to hold both.
TEST_F(EngineTest, WrappingTextStretchesItsBandAndPushesTheNextLine) {
    auto data = fixture::pipeline({"DESC"},
                                  {{"uma descrição longa que não cabe numa linha só"}, {"curta"}});
    Report r("wrap");
    fixture::smallPage(r, false);
    r.pipeline = data.get();
    auto& desc = r.detail(3.7).add<DBText>("desc", QRectF(0, 0, 20, 3.7), nullptr, "DESC");
    desc.font = arial(6);
    desc.wordWrap = true;
    auto& under = r.detail().add<Label>("under", QRectF(0, 3.7, 20, 3), "sob");
    under.shiftRelativeTo = &desc;

    const auto doc = generate(r);
    const auto texts = printedTexts(*doc);

    // Each wrapped line is its own printed text; the last one is the second row's "curta", so all
    // but it rebuild the first row.
    const QStringList lines = textsOf(*doc, "desc");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, lines.size() - 1).join(' '),
              "uma descrição longa que não cabe numa linha só");
    const double lineHeight =
        fixture::find(texts, "desc", 1)->rect.top() - fixture::find(texts, "desc", 0)->rect.top();
    EXPECT_GT(lineHeight, 2.0);
    EXPECT_LT(lineHeight, 3.0);
    // The label below the description moves down with it, and so does the next row.
    const double firstBottom = 10 + (lines.size() - 1) * lineHeight;
    EXPECT_NEAR(fixture::find(texts, "under", 0)->rect.top(), firstBottom, 1e-3);
    EXPECT_NEAR(fixture::find(texts, "desc", lines.size() - 1)->rect.top(), firstBottom + 3, 1e-3);
}

// The callback returns whether to go on; it returns false once progress reaches page 3, and the
// document keeps the three pages made so far with complete left false.
TEST_F(EngineTest, CancelledGenerationKeepsThePagesMadeSoFar) {
    auto data = std::make_unique<MemoryPipeline>(QStringList{"VAL"});
    for (int i = 0; i < 100; ++i)
        data->addRow({i});
    Report r("long");
    fixture::smallPage(r);
    r.pipeline = data.get();
    r.detail(10).add<DBText>("val", QRectF(0, 0, 20, 5), nullptr, "VAL");

    const auto doc = generate(r, [](const Progress& p) { return p.page < 3; });

    EXPECT_FALSE(doc->complete);
    EXPECT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(textsOf(*doc, "pageNo"), (QStringList{"1", "2", "3"}));
}

} // namespace
