#pragma once
// Small reports for the engine's tests: a page that holds a handful of 10 mm
// lines, so page breaks come after a few rows.
#include "qt_app.h"
#include "report/generator.h"
#include "report/memory_pipeline.h"
#include "report/report.h"
#include "report/text_device.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace fixture {

// Paper 100 x 100 mm, margins 10: 80 mm of body; with a 10 mm header and a
// 10 mm footer, six 10 mm lines fit on a page.
inline void smallPage(rpt::Report& r, bool withHeaderAndFooter = true) {
    r.page.paper = QSizeF(100, 100);
    r.page.left = r.page.top = r.page.right = r.page.bottom = 10;
    r.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    if (withHeaderAndFooter) {
        r.pageHeader(10, "header").add<rpt::Label>("title", QRectF(0, 0, 80, 5), "Relatório");
        auto& footer = r.pageFooter(10, "footer");
        footer.add<rpt::SystemVariable>("pageNo", QRectF(60, 0, 20, 5),
                                        rpt::SystemVariable::What::PageNumber);
    }
}

inline std::unique_ptr<rpt::MemoryPipeline>
pipeline(QStringList fields, const std::vector<std::vector<QVariant>>& rows) {
    auto p = std::make_unique<rpt::MemoryPipeline>(std::move(fields));
    for (const auto& row : rows)
        p->addRow(row);
    return p;
}

// "source=text" of every printed text in order, page breaks as "--".
inline QStringList flow(const rpt::Document& doc, const QStringList& ignore = {"title", "pageNo"}) {
    QStringList out;
    int page = 1;
    for (const auto& t : rpt::printedTexts(doc)) {
        if (t.page != page) {
            out << "--";
            page = t.page;
        }
        if (!ignore.contains(t.source))
            out << t.source + "=" + t.text;
    }
    return out;
}

inline const rpt::PrintedText* find(const std::vector<rpt::PrintedText>& texts,
                                    const QString& source, int nth = 0) {
    for (const auto& t : texts)
        if (t.source == source && nth-- == 0)
            return &t;
    return nullptr;
}

// What a tool (pdftotext, pdfinfo, ...) prints on its standard output.
inline QString toolOutput(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qtApp(); }
};

} // namespace fixture
