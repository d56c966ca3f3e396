#pragma once
// The arithmetic the band events share with the queries, written once: a
// guarded division and the net sale of a set of values.
#include "report/decimal.h"

#include <QVariant>

namespace report {

// 0 for a zero divisor, as the queries guard theirs; not rounded (a caller
// that mirrors a query's ROUND rounds the result itself).
inline rpt::Decimal divide(const rpt::Decimal& a, const rpt::Decimal& b) {
    return b.isZero() ? rpt::Decimal() : a / b;
}

// Whether a row's unit values are per kilogram: for "KG" and for a row
// without unit, as the queries' "unidade <> 'KG'" test reads a null.
inline bool weightBasis(const QVariant& unit) {
    return unit.isNull() || unit.toString() == QLatin1String("KG");
}

// What comes off the gross sale to give the net sale.
struct SaleDeductions {
    rpt::Decimal commission;
    rpt::Decimal freight;
    rpt::Decimal icms;
    rpt::Decimal pisCofins;
    rpt::Decimal stIpi;
    rpt::Decimal expenses; // accessory expenses
    rpt::Decimal discount;
};

inline rpt::Decimal netSale(const rpt::Decimal& gross, const SaleDeductions& d) {
    return gross -
           (d.commission + d.freight + d.icms + d.pisCofins + d.stIpi + d.expenses + d.discount);
}

} // namespace report
