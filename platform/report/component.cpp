/*
 * Works out a Variable's printed number from its set value, its running sum or its count.
 */
#include "component.h"

namespace rpt {

Decimal Variable::value() const {
    switch (calc) {
    case Calc::None:
        return value_;
    case Calc::Sum:
        return sum_;
    case Calc::Average:
        // No rows counted gives zero, not a division by zero; a sum of 10 over 4 rows gives 2.5.
        return count_ ? sum_ / Decimal(count_) : Decimal();
    case Calc::Count:
        return Decimal(count_);
    }
    return {};
}

void Variable::reset() {
    sum_ = Decimal();
    count_ = 0;
}

void Variable::accumulate(const std::optional<Decimal>& v) {
    // A null value does not count towards an average, as a missing number.
    if (!v && calc != Calc::Count)
        return;
    if (v) {
        try {
            sum_ += *v;
        } catch (const DecimalRangeError& e) {
            throw DecimalRangeError(
                QStringLiteral("A soma \"%1\" de %2: %3.").arg(name(), field, e.message()));
        }
    }
    ++count_;
}

} // namespace rpt
