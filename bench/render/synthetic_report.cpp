/*
 * Builds a synthetic banded report whose rows are computed from the row number by SyntheticRows, a
 * pipeline that stores no data. The constructor points the report at that pipeline and adds a page
 * header with a title and twenty column captions. It adds a group on GRUPO with a shaded bar and
 * per-column footer sums, and a detail band with code, description and twenty values. It also adds
 * a summary of grand totals and a page footer with the user, the print time and page N of M.
 * SyntheticReport owns the rows, while the report holds only a raw pointer to them.
 */
#include "synthetic_report.h"

#include "report/pipeline.h"

namespace bench {

constexpr int kColumns = 20;
// The group key changes every 25 rows.
constexpr int kGroupRows = 25;

class SyntheticRows : public rpt::Pipeline {
public:
    explicit SyntheticRows(int rows) : rows_(rows) {}
    bool isActive() const override { return true; }
    void first() override { row_ = 0; }
    // Stops at rows_, so once eof is reached, next keeps it true and the row never passes the end.
    void next() override { row_ = std::min(row_ + 1, rows_); }
    bool eof() const override { return row_ >= rows_; }
    int recNo() const override { return row_; }
    // Unlike next, moveTo does not clamp the row.
    void moveTo(int row) override { row_ = row; }
    // GRUPO, CODIGO and DESCRICAO map to 0, 1 and 2. "Vn" maps to 3 + n, so "V7" gives 10, and any
    // other name gives -1.
    int fieldIndex(const QString& field) const override {
        if (field == QLatin1String("GRUPO"))
            return 0;
        if (field == QLatin1String("CODIGO"))
            return 1;
        if (field == QLatin1String("DESCRICAO"))
            return 2;
        return field.startsWith(QLatin1Char('V')) ? 3 + field.mid(1).toInt() : -1;
    }
    using Pipeline::value;
    QVariant value(int index) const override {
        // Past the end, every field reads as an invalid QVariant.
        if (eof())
            return {};
        switch (index) {
        case 0:
            // Rows 0 to 24 fall in group 0, and row 25 starts group 1.
            return row_ / kGroupRows;
        case 1:
            // Codes cycle through 1000 to 1996, repeating every 997 rows.
            return 1000 + row_ % 997;
        case 2:
            return QStringLiteral("PRODUTO %1").arg(row_ % 997);
        default: {
            // Deterministic values of every size and sign.
            const unsigned h = unsigned(row_) * 2654435761u ^ unsigned(index) * 40503u;
            // h % 20000000 lies in 0..19999999, so after subtracting 2000000 and dividing by 1000
            // the values run from -2000.000 to 17999.999.
            return double(int(h % 20000000u) - 2000000) / 1000.0;
        }
        }
    }

private:
    int rows_;
    int row_ = 0;
};

namespace {

// Each column takes its format as kFormats[c % 4], so columns 0, 4, 8, 12 and 16 share the first
// one.
const char* const kFormats[] = {"#,0;-#,0", "#,0.000;-#,0.000", "#,0.00;-#,0.00", "#,##0.000"};

double columnLeft(int c) {
    // Column 19 starts at 272.3. With its width of 11.2 it ends at 283.5, inside the 284.3-wide
    // rules.
    return 50 + c * 11.7;
}

} // namespace

SyntheticReport::SyntheticReport(int rowCount) : rows(std::make_unique<SyntheticRows>(rowCount)) {
    using namespace rpt;
    // The report keeps only this pointer. Because rows is declared before report, it is destroyed
    // after the report.
    report.pipeline = rows.get();
    // A fixed print time makes the footer text identical in every run.
    report.printDateTime = QDateTime(QDate(2024, 1, 31), QTime(10, 0));

    auto& header = report.pageHeader(14, "header");
    auto& title =
        header.add<Label>("title", QRectF(100, 0, 184.3, 7), "Demonstrativo de Resultado de Venda");
    title.font = arial(16, true);
    title.align = Align::Right;
    header.add<Line>("rule", QRectF(0, 8, 284.3, 1));
    for (int c = 0; c < kColumns; ++c) {
        auto& caption =
            header.add<Label>(QString("cap%1").arg(c), QRectF(columnLeft(c), 10, 11.2, 3),
                              QString("Valor %1").arg(c + 1));
        caption.font = arial(6, true);
        caption.align = Align::Right;
    }

    auto& group = report.addGroup("grupo", "GRUPO", "groupHeader", "groupFooter");
    group.header().height = 4;
    group.header().add<Shape>("bar", QRectF(0, 0, 284.3, 3.5), QColor(230, 230, 230)).pen =
        QColor();
    auto& key = group.header().add<DBText>("key", QRectF(1, 0.3, 40, 3), nullptr, "GRUPO");
    key.font = arial(7, true);

    auto& detail = report.detail(2.8, "detail");
    auto& code = detail.add<DBText>("code", QRectF(0, 0, 9.8, 2.6), nullptr, "CODIGO");
    code.font = arial(5);
    code.align = Align::Right;
    detail.add<DBText>("desc", QRectF(10.3, 0, 38.6, 2.6), nullptr, "DESCRICAO").font = arial(5);

    group.footer().height = 4;
    auto& summary = report.summary(5, "summary");
    for (int c = 0; c < kColumns; ++c) {
        const QString field = QString("V%1").arg(c);
        const QString format = kFormats[c % 4];
        auto& value = detail.add<DBText>("d" + field, QRectF(columnLeft(c), 0, 11.2, 2.6), nullptr,
                                         field, format);
        value.font = arial(6);
        value.align = Align::Right;
        auto& sum =
            group.footer().add<Variable>("g" + field, QRectF(columnLeft(c), 0.5, 11.2, 3), format);
        // Passing the group makes this a sum per group. The summary's sumOf below, called without
        // a group, totals the whole report.
        sum.sumOf(field, &group);
        sum.font = arial(6, true);
        sum.align = Align::Right;
        auto& total = summary.add<Variable>("s" + field, QRectF(columnLeft(c), 1, 11.2, 3), format);
        total.sumOf(field);
        total.font = arial(6, true);
        total.align = Align::Right;
    }

    auto& footer = report.pageFooter(6, "footer");
    footer.add<Line>("footRule", QRectF(0, 0, 284.3, 1));
    footer.add<Label>("user", QRectF(0, 1.5, 60, 3.5), "Usuário: DEMO").font = arial(8);
    footer
        .add<SystemVariable>("printed", QRectF(120, 1.5, 40, 3.5),
                             SystemVariable::What::PrintDateTime)
        .font = arial(8);
    footer.add<SystemVariable>("page", QRectF(250, 1.5, 34, 3.5), SystemVariable::What::PageNofM)
        .font = arial(8);
}

// Defined here, where SyntheticRows is complete, because the unique_ptr needs the full type to
// delete it.
SyntheticReport::~SyntheticReport() = default;

} // namespace bench
