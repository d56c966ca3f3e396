#pragma once
// SalesBySpan: the analytic sales rows of a period read one span of billing
// days at a time, so that the first page needs only the first day's work.
//
// One statement over the whole period sums the whole period before its first
// row can leave the server (every row used to carry the report's totals, and
// the grouping sorts every line). Each span is the streamed form of the sales
// query bound to its days alone: the break-day and day sums partition by the
// day, so a span gives the same rows the whole period gives for its days. The
// first span is one day; each next one up to twice as long as the one before,
// up to kLongestSpan days and to about kSpanRows rows at the busiest rows a
// day seen so far, so a long period costs few statements and a span stays
// small enough to hold whole. Without day grouping every line carries one fixed date and
// the period is one span.
//
// The server and the pages work together: once the walk is inside the last
// day of a span (past its first row, so the day before is printed), the next
// span's statement is sent ahead and the server computes it while the pages
// of that day are laid out. The span being read is held whole, so those pages
// need nothing from the server until the day's returns at its end; a day's
// returns earlier in the span would wait for the statement, hence the last
// day.
//
// The report's sums (_GERAL) are added up here, exactly, from the values each
// row carries, as the walk reaches it; the totals query works the printed
// columns out of them (sumsQuery), and the pipeline then reads those columns
// as if the current row carried them. The engine steps back one row at a
// group's end: the previous span is kept until the next one is read past.
#include "contexto_execucao.h"
#include "query.h"
#include "report/pipeline.h"

#include <QDate>
#include <optional>
#include <vector>

namespace report {

class SalesBySpan : public rpt::Pipeline {
public:
    static constexpr int kLongestSpan = 8;
    static constexpr int kSpanRows = 5000;

    SalesBySpan(const ContextoExecucao& contexto, QString name);

    // Opens the spans from the period's start up to the first with rows;
    // false when the period has no sales. Re-opening starts over.
    bool open();
    bool hasRows() const { return current_.count > 0; }

    // The query of the span being read, standing on the current row.
    db::Query& current();
    // Binds the report's sums of every row read so far and the last row's
    // values, and opens the totals query (one row).
    db::Query& openSums();
    db::Query& sums() { return sums_; }
    std::vector<db::Query*> queries() { return {&spanA_, &spanB_, &sums_}; }

    bool isActive() const override { return hasRows(); }
    void first() override;
    void next() override;
    bool eof() const override { return eof_; }
    int recNo() const override { return row_; }
    void moveTo(int row) override;
    int fieldIndex(const QString& field) const override;
    using Pipeline::value;
    QVariant value(int index) const override;
    bool isNumeric(int index) const override;
    std::optional<rpt::Decimal> decimal(int index) const override;

private:
    struct Span {
        db::Query* query = nullptr;
        int start = 0; // the first row's number in the report
        int count = 0;
        bool holds(int row) const { return row >= start && row < start + count; }
    };
    struct Days {
        QDate from, last;
    };
    // The days of the next span, or none past the period's end.
    std::optional<Days> nextDays();
    void bind(db::Query& q, const Days& days) const;
    // The query that does not hold the current span.
    db::Query& other() { return current_.query == &spanA_ ? spanB_ : spanA_; }
    // Sends the next span ahead once the walk is past the first row of the
    // current span's last day (the previous span is then let go).
    void sendNextSpan();
    // Opens spans (the one sent ahead first) until one has rows; false at the
    // period's end.
    bool openNextSpan();
    void addRow(); // adds the current row to the report's sums, once
    // The query standing on `row`, or the totals query for an index past the
    // sales columns; nullptr past the end.
    const db::Query* queryAt(int& index) const;

    const ContextoExecucao& contexto_;
    db::Query spanA_, spanB_; // the current span's and the previous one's, in turn
    db::Query sums_;
    Span current_, previous_;
    QDate nextDay_;
    int spanDays_ = 1;
    int rowsADay_ = 0;         // the most rows a day of a span read so far
    std::optional<Days> sent_; // the days other() was sent ahead for
    int lastDayStart_ = 0;     // the first row of the current span's last day
    int row_ = 0;
    bool eof_ = true;
    struct Sum {
        rpt::Decimal value;
        bool any = false;
    };
    std::vector<Sum> totals_;
    std::vector<int> summedColumns_;
    int summed_ = 0; // rows added to totals_, from the first
};

} // namespace report
