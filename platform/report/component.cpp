#include "component.h"

namespace rpt {

double Variable::value() const {
    switch (calc) {
    case Calc::None:
        return value_;
    case Calc::Sum:
        return sum_;
    case Calc::Average:
        return count_ ? sum_ / double(count_) : 0;
    case Calc::Count:
        return double(count_);
    }
    return 0;
}

void Variable::reset() {
    sum_ = 0;
    count_ = 0;
}

void Variable::accumulate(const QVariant& v) {
    // A null value does not count towards an average, as a missing number.
    if (v.isNull() && calc != Calc::Count)
        return;
    sum_ += v.toDouble();
    ++count_;
}

} // namespace rpt
