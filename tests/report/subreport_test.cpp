/*
 * These tests embed a sub-report in a band of the main report and check what the engine prints
 * around it. In one summary layout, the lines below the sub-report must move down by the height
 * the sub-report takes. When the sub-report runs long, it must flow over pages that keep the main
 * report's header and footer. In the last test, a group footer's event refills the sub-report's
 * pipeline before each print, and the sub-report must print the new rows.
 */
#include "report_fixture.h"

using namespace rpt;
using fixture::EngineTest;

namespace {

// A summary band: a label, a sub-report of the returns at 5 mm and a
// "net" line hanging 2 mm below the sub-report.
struct ReportWithSubReport {
    // The main pipeline has one row, so the summary band and its sub-report print once.
    std::unique_ptr<MemoryPipeline> sales = fixture::pipeline({"V"}, {{1}});
    std::unique_ptr<MemoryPipeline> returns =
        std::make_unique<MemoryPipeline>(QStringList{"TIPO", "R"});
    Report report{"main"};
    SubReport* sub = nullptr;

    // The net label sits at 17 mm, 2 mm below the sub-report's designed bottom of 5 + 10. Since it
    // is shifted relative to the sub-report, and the net value is shifted relative to it, that 2
    // mm gap is kept below whatever height the sub-report prints.
    ReportWithSubReport() {
        fixture::smallPage(report);
        report.pipeline = sales.get();
        auto& summary = report.summary(0, "summary");
        summary.dynamicHeight = true;
        summary.add<Label>("totalSales", QRectF(0, 0, 30, 5), "Total");
        sub = &summary.add<SubReport>("sub", QRectF(5, 5, 80, 10));
        Report& child = sub->report();
        child.pipeline = returns.get();
        child.title(4, "subTitle").add<Label>("subCaption", QRectF(0, 0, 40, 4), "Devoluções");
        auto& type = child.addGroup("tipo", "TIPO", "typeHeader", "typeFooter");
        type.footer().height = 4;
        auto& caption = type.footer().add<Label>("typeCaption", QRectF(0, 0, 40, 4));
        // The caption is set just before each type footer prints, from the returns row that is
        // current at that moment.
        type.footer().beforePrint = [this, &caption](Band&) {
            caption.caption = "Total " + returns->value("TIPO").toString() + ":";
        };
        type.footer().add<Variable>("typeSum", QRectF(40, 0, 20, 4)).sumOf("R", &type);
        child.detail(4).add<DBText>("r", QRectF(0, 0, 20, 4), nullptr, "R");
        auto& net = summary.add<Label>("net", QRectF(0, 17, 30, 5), "Líquido");
        net.shiftRelativeTo = sub;
        auto& netValue = summary.add<Label>("netValue", QRectF(30, 17, 30, 5), "1");
        netValue.shiftRelativeTo = &net;
    }
    // Each call numbers R from 1 to count, so a type's sum is count * (count + 1) / 2.
    void addReturns(int count, const char* type = "DEVOLUÇÃO") {
        for (int i = 0; i < count; ++i)
            returns->addRow({type, i + 1});
    }
};

TEST_F(EngineTest, SubReportGrowthPushesTheRegionBelowItDown) {
    for (int rows : {0, 1, 3}) {
        ReportWithSubReport m;
        m.addReturns(rows);
        const auto doc = generate(m.report);
        const auto texts = printedTexts(*doc);

        // Body starts at 20 mm; the summary's first segment ends at the sub-report's top.
        const double subHeight = rows == 0 ? 0 : 4 + rows * 4 + 4; // title, rows, type footer
        const auto* net = fixture::find(texts, "net");
        ASSERT_NE(net, nullptr);
        // Body top is 10 mm margin plus 10 mm header. With 3 rows, 20 + 5 + (4 + 12 + 4) + 2 = 47.
        // With none, the net label lands at 27, because the sub-report takes no space.
        EXPECT_DOUBLE_EQ(net->rect.top(), 20 + 5 + subHeight + 2) << rows << " rows";
        EXPECT_DOUBLE_EQ(fixture::find(texts, "netValue")->rect.top(), net->rect.top());
        // The sub-report prints at its own left edge inside the band.
        if (rows > 0) {
            // That is the 10 mm page margin plus the sub-report's 5 mm offset in the band.
            EXPECT_DOUBLE_EQ(fixture::find(texts, "r")->rect.left(), 10 + 5);
            EXPECT_EQ(textsOf(*doc, "typeCaption"), QStringList{"Total DEVOLUÇÃO:"});
            EXPECT_EQ(textsOf(*doc, "typeSum").value(0), QString::number(rows * (rows + 1) / 2));
        } else {
            // An empty pipeline prints no sub-report title.
            EXPECT_TRUE(textsOf(*doc, "subCaption").isEmpty());
        }
    }
}

TEST_F(EngineTest, SubReportRunsAcrossPagesWithTheMainPageHeaderAndFooter) {
    ReportWithSubReport m;
    m.addReturns(20, "DEVOLUÇÃO");
    m.addReturns(3, "BONIFICAÇÃO");

    const auto doc = generate(m.report);

    // 60 mm of body per page at 4 mm a line: all rows flow over several pages,
    // each with the main report's header and page number.
    ASSERT_GE(doc->pageCount(), 2);
    EXPECT_EQ(textsOf(*doc, "title").size(), std::size_t(doc->pageCount()));
    EXPECT_EQ(textsOf(*doc, "r").size(), 23);
    EXPECT_EQ(textsOf(*doc, "typeCaption"),
              (QStringList{"Total DEVOLUÇÃO:", "Total BONIFICAÇÃO:"}));
    // The sums are 1 + ... + 20 = 210 for the first type and 1 + 2 + 3 = 6 for the second.
    EXPECT_EQ(textsOf(*doc, "typeSum"), (QStringList{"210", "6"}));
    const auto texts = printedTexts(*doc);
    const auto* net = fixture::find(texts, "net");
    EXPECT_EQ(net->page, doc->pageCount());
    for (const auto& t : texts) {
        if (t.source != "pageNo") {
            // The footer begins at 100 - 10 margin - 10 footer = 80 mm. Only the page number,
            // which belongs to the footer, may go below that.
            EXPECT_LE(t.rect.bottom(), 80.0 + 1e-6)
                << t.source.toStdString() << " overlaps the footer";
        }
    }
}

TEST_F(EngineTest, BandEventReopensTheSubReportsPipelineForEachGroup) {
    // One footer per day; its event reloads the returns of that day, as a
    // query re-opened with the day's date would.
    auto days = fixture::pipeline({"DIA", "V"}, {{1, 10}, {1, 11}, {2, 20}});
    const std::map<int, std::vector<int>> returnsOfDay = {{1, {5, 6}}, {2, {}}};
    auto returns = std::make_unique<MemoryPipeline>(QStringList{"R"});
    Report r("days");
    fixture::smallPage(r, false);
    r.page.paper = QSizeF(100, 300);
    r.pipeline = days.get();
    r.detail(4).add<DBText>("v", QRectF(0, 0, 20, 4), nullptr, "V");
    auto& day = r.addGroup("dia", "DIA", "dayHeader", "dayFooter");
    auto& footer = day.footer();
    footer.height = 4;
    footer.dynamicHeight = true;
    footer.add<DBText>("dayTotal", QRectF(0, 0, 20, 4), nullptr, "DIA");
    auto& sub = footer.add<SubReport>("returns", QRectF(0, 4, 80, 4));
    sub.report().pipeline = returns.get();
    sub.report().detail(4).add<DBText>("ret", QRectF(0, 0, 20, 4), nullptr, "R");
    auto& net = footer.add<Variable>("net", QRectF(0, 8, 20, 4));
    net.shiftRelativeTo = &sub;
    // The event refills the pipeline for the current day before the sub-report reads it. The net
    // is the day's last V minus its returns, so day 1 gives 11 - (5 + 6) = 0 and day 2 gives 20.
    footer.beforePrint = [&](Band&) {
        returns->clear();
        double sum = 0;
        for (int v : returnsOfDay.at(days->value("DIA").toInt())) {
            returns->addRow({v});
            sum += v;
        }
        net.setValue(days->number("V") - sum);
    };

    const auto doc = generate(r);

    EXPECT_EQ(fixture::flow(*doc), (QStringList{"v=10", "v=11", "dayTotal=1", "ret=5", "ret=6",
                                                "net=0", "v=20", "dayTotal=2", "net=20"}));
}

} // namespace
