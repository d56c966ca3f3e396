/*
 * A pipeline over the sales rows that reads the period in consecutive date spans. Each span is a
 * Q_Relatorio query opened whole, and the pipeline alternates between two queries so the previous
 * span stays readable while the next one is sent ahead. Rows are numbered across spans, and
 * current and queryAt map that global row to the span holding it and position its query. As the
 * walk first reaches each row, addRow adds its summed columns into totals_. openSums binds those
 * totals and the last row's values to Q_RelatorioGeral, whose columns fieldIndex exposes after the
 * sales columns. open must run first, and rows can be revisited only inside the current and
 * previous span.
 */
#include "sales_by_span.h"

#include "abre_consulta.h"
#include "consultas.h"
#include "report/field_decimal.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace report {
namespace {

// The values the report's sums add, each bound to the totals query under its
// own name.
constexpr std::array<const char*, 16> kSummed{"QUANTIDADE",
                                              "PESO",
                                              "BASE",
                                              "VENDA_BRUTA_LINHAS",
                                              "VENDA_BRUTA",
                                              "FRETE",
                                              "ICMS",
                                              "STIPI",
                                              "PIS_COFINS",
                                              "DESCONTO",
                                              "DESPESAS_ACESSORIAS",
                                              "COMISSAO",
                                              "VENDA_LIQUIDA",
                                              "CUSTO_TOTAL",
                                              "PRAZO_SOMA",
                                              "PRAZO_CONTAGEM"};

// The last row's values the totals query reads.
constexpr std::array<const char*, 2> kLastRow{"BASE_SOMA_AGENTE", "VENDA_LIQUIDA_SOMA_AGENTE"};

// The switches passed to SqlConsulta for the span queries: "fluxo" only.
const QSet<QString>& streamed() {
    static const QSet<QString> switches{QStringLiteral("fluxo")};
    return switches;
}

} // namespace

// Both span queries run the same SQL and differ only in the span bounds bound to them. sums_ runs
// the totals query.
SalesBySpan::SalesBySpan(const ContextoExecucao& contexto, QString name)
    : Pipeline(std::move(name)), contexto_(contexto), spanA_(*contexto.base),
      spanB_(*contexto.base), sums_(*contexto.base) {
    // Each span is read whole: its pages then ask the server nothing while the
    // next one is computed.
    const QString sql = SqlConsulta(Consulta::Q_Relatorio, streamed());
    for (db::Query* q : {&spanA_, &spanB_})
        q->setSql(sql);
    sums_.setSql(SqlConsulta(Consulta::Q_RelatorioGeral));
}

// Resets the walk and the sums and opens the first span with rows. It returns false when no day of
// the period has any. current_ starts as an empty span at 0, so the first span opened is numbered
// from row 0.
bool SalesBySpan::open() {
    for (db::Query* q : queries())
        q->close();
    // One total per kSummed entry, each with any false.
    totals_.assign(kSummed.size(), {});
    current_ = {&spanB_, 0, 0};
    previous_ = {};
    nextDay_ = contexto_.periodo.inicial;
    spanDays_ = 1;
    rowsADay_ = 0;
    sent_.reset();
    row_ = 0;
    summed_ = 0;
    eof_ = !openNextSpan();
    addRow();
    return !eof_;
}

// Gives the next run of days. Without agruparFaturamento the whole rest of the period is one span.
// Example: period days 1 to 31, nextDay_ 1 and spanDays_ 1 give days 1–1, nextDay_ 2 and spanDays_
// 2. openNextSpan may resize spanDays_ after a span with rows.
std::optional<SalesBySpan::Days> SalesBySpan::nextDays() {
    const Periodo& periodo = contexto_.periodo;
    // An invalid date or a day past the period's end means no spans remain.
    if (!nextDay_.isValid() || nextDay_ > periodo.final)
        return std::nullopt;
    QDate last =
        contexto_.filtros.agruparFaturamento ? nextDay_.addDays(spanDays_ - 1) : periodo.final;
    if (last > periodo.final)
        last = periodo.final;
    const Days days{nextDay_, last};
    nextDay_ = last.addDays(1);
    // an empty span tells nothing of the rows a day: the next one is longer
    spanDays_ = std::min(2 * spanDays_, kLongestSpan);
    return days;
}

// The full period is bound as the filters' range as well as the span's own bounds.
void SalesBySpan::bind(db::Query& q, const Days& days) const {
    VinculaFiltros(q, contexto_.filtros, contexto_.listas, contexto_.periodo.inicial,
                   contexto_.periodo.final);
    q.setDate(QStringLiteral("trecho_inicial"), days.from);
    q.setDate(QStringLiteral("trecho_final"), days.last);
}

// Sends the next span ahead once the walk is past the first row of the current span's last day. At
// most one span is outstanding in sent_.
void SalesBySpan::sendNextSpan() {
    if (sent_ || row_ <= lastDayStart_ || !current_.query)
        return;
    const std::optional<Days> days = nextDays();
    if (!days)
        return;
    // The walk steps back at most to the current span's first row from here.
    previous_ = {};
    db::Query& q = other();
    q.close();
    bind(q, *days);
    q.sendAhead();
    sent_ = days;
}

// Takes the span sent ahead if there is one, otherwise binds the next one. Empty spans are closed
// and skipped, and the loop returns false only when nextDays has no days left.
bool SalesBySpan::openNextSpan() {
    // the previous span's query is the one re-opened below
    previous_ = {};
    for (;;) {
        // The previous span's query is the one replaced: the current one keeps
        // the row the engine steps back to.
        db::Query& q = other();
        Days days;
        if (sent_) {
            days = *std::exchange(sent_, std::nullopt);
        } else {
            const std::optional<Days> next = nextDays();
            if (!next)
                return false;
            days = *next;
            q.close();
            bind(q, days);
        }
        q.open();
        if (q.isEmpty()) {
            q.close();
            continue;
        }
        // The next span holds about kSpanRows rows at the busiest rows a day
        // seen so far: a quiet weekend must not size the week after it.
        const int spanDays = int(days.from.daysTo(days.last)) + 1;
        // rowsADay_ never decreases. Example: 600 rows over 2 days gives 300 a day, and the next
        // span is min(4, kSpanRows/300) days clamped to 1..kLongestSpan. 3 rows over 7 days gives
        // 0, which the max(1, …) keeps from dividing.
        rowsADay_ = std::max(rowsADay_, q.recordCount() / spanDays);
        spanDays_ =
            std::clamp(std::min(2 * spanDays, kSpanRows / std::max(1, rowsADay_)), 1, kLongestSpan);
        // Row numbers continue from the end of the span just left.
        const int start = current_.start + current_.count;
        previous_ = current_;
        current_ = {&q, start, q.recordCount()};
        // Counts back from the last row over the rows sharing its DATA_FATURAMENTO text. Example:
        // dates 5, 6, 6, 6 give r 1, so lastDayStart_ is start + 1.
        const int dia = q.fieldIndex(QStringLiteral("DATA_FATURAMENTO"));
        const QString ultimo = q.fieldAt(current_.count - 1, dia).asString();
        int r = current_.count - 1;
        while (r > 0 && q.fieldAt(r - 1, dia).asString() == ultimo)
            --r;
        lastDayStart_ = start + r;
        return true;
    }
}

// row_ == summed_ adds each row exactly once and in order. Stepping back leaves row_ below
// summed_, so nothing is added twice.
void SalesBySpan::addRow() {
    // Each row once, when the walk first reaches it: the engine steps back
    // over rows it has seen.
    if (eof_ || row_ != summed_)
        return;
    const db::Query& q = current();
    // Column indexes are resolved once, at the first row summed, and a missing column throws.
    if (summedColumns_.empty())
        for (const char* name : kSummed) {
            summedColumns_.push_back(q.fieldIndex(QString::fromLatin1(name)));
            if (summedColumns_.back() < 0)
                throw std::logic_error(std::string("sales query without ") + name);
        }
    // Null or non-numeric fields add nothing. any records that some value was seen, so a column
    // with none binds as null rather than 0.
    for (std::size_t c = 0; c < kSummed.size(); ++c)
        if (const std::optional<rpt::Decimal> d = rpt::decimalOf(q.field(summedColumns_[c]))) {
            totals_[c].value += *d;
            totals_[c].any = true;
        }
    ++summed_;
}

// Positions the holding span's query on the row. With no span opened it returns spanA_
// unpositioned.
db::Query& SalesBySpan::current() {
    const Span& s = previous_.holds(row_) ? previous_ : current_;
    if (s.query)
        s.query->moveTo(row_ - s.start);
    return s.query ? *s.query : spanA_;
}

// Binds every summed column, or null when no row had a value. The walk must have reached the rows
// to be totalled, since totals_ holds only rows already summed.
db::Query& SalesBySpan::openSums() {
    sums_.close();
    for (std::size_t c = 0; c < kSummed.size(); ++c) {
        const QString name = QString::fromLatin1(kSummed[c]);
        if (totals_[c].any)
            sums_.setNumeric(name, totals_[c].value.toString());
        else
            sums_.setNull(name, db::SqlType::Number);
    }
    // the last row of the report
    const int last = current_.count - 1;
    db::Query* q = current_.query;
    // With no span holding rows, UNIDADE and the last-row values are all bound as null.
    const bool hasLast = q && last >= 0;
    const auto field = [&](const char* name) {
        return q->fieldAt(last, q->fieldIndex(QString::fromLatin1(name)));
    };
    if (hasLast && !field("UNIDADE").isNull())
        sums_.setText(QStringLiteral("UNIDADE"), field("UNIDADE").asString());
    else
        sums_.setNull(QStringLiteral("UNIDADE"), db::SqlType::Text);
    for (const char* name : kLastRow) {
        const QString n = QString::fromLatin1(name);
        if (hasLast && !field(name).isNull())
            sums_.setNumeric(n, field(name).asNumericText());
        else
            sums_.setNull(n, db::SqlType::Number);
    }
    sums_.open();
    return sums_;
}

// Rewinds cheaply only while the first span is the current one and nothing precedes it. Otherwise
// open reads everything again and clears the totals.
void SalesBySpan::first() {
    if (previous_.count == 0 && current_.start == 0 && current_.count > 0) {
        row_ = 0;
        eof_ = false;
        return;
    }
    open(); // read past the first span: only from the start again
}

// At the end of the current span the next one is opened and row_ moves to its start, which equals
// the old end. When none remains, row_ stays one past the last row and eof_ is set.
void SalesBySpan::next() {
    if (eof_)
        return;
    if (row_ + 1 < current_.start + current_.count || previous_.holds(row_ + 1)) {
        ++row_;
        sendNextSpan();
    } else {
        const int end = current_.start + current_.count;
        if (openNextSpan())
            row_ = current_.start;
        else {
            row_ = end;
            eof_ = true;
        }
    }
    addRow();
}

// Rows in either held span are reached directly. The row just past the current span is read
// forward through next, and row 0 rewinds. Any other row throws.
void SalesBySpan::moveTo(int row) {
    if (current_.holds(row) || previous_.holds(row)) {
        row_ = row;
        eof_ = false;
        return;
    }
    if (row == current_.start + current_.count) {
        row_ = row - 1;
        eof_ = false;
        next();
        return;
    }
    if (row == 0) {
        first();
        return;
    }
    throw std::logic_error("the analytic sales rows are read forward: row " + std::to_string(row) +
                           " is no longer held");
}

// Sales columns come first and the totals query's columns follow them. Example: with 40 sales
// columns, totals column 2 is index 42. The result is -1 while the sales query is inactive.
int SalesBySpan::fieldIndex(const QString& field) const {
    const db::Query& sales = *(current_.query ? current_.query : &spanA_);
    if (!sales.isActive())
        return -1;
    const int index = sales.fieldIndex(field);
    if (index >= 0 || !sums_.isActive())
        return index;
    const int total = sums_.fieldIndex(field);
    return total < 0 ? -1 : sales.fieldCount() + total;
}

// Rewrites index in place. It returns the totals query with its own column index, or the row's
// span query positioned on the row, and nullptr past the end or for an unknown column.
const db::Query* SalesBySpan::queryAt(int& index) const {
    if (eof_ || index < 0)
        return nullptr;
    const Span& s = previous_.holds(row_) ? previous_ : current_;
    if (!s.query)
        return nullptr;
    const int salesColumns = s.query->fieldCount();
    if (index >= salesColumns) {
        index -= salesColumns;
        return sums_.isActive() && index < sums_.fieldCount() ? &sums_ : nullptr;
    }
    // The row is read through the query's own position.
    s.query->moveTo(row_ - s.start);
    return s.query;
}

QVariant SalesBySpan::value(int index) const {
    const db::Query* q = queryAt(index);
    return q ? q->field(index).asVariant() : QVariant();
}

bool SalesBySpan::isNumeric(int index) const {
    if (index < 0)
        return false;
    const db::Query* q = queryAt(index);
    return q && q->field(index).isNumeric();
}

std::optional<rpt::Decimal> SalesBySpan::decimal(int index) const {
    const db::Query* q = queryAt(index);
    if (!q)
        return std::nullopt;
    return rpt::decimalOf(q->field(index));
}

} // namespace report
