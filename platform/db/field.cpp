/*
 * Converts one cell of a libpq text-format result into Qt values on demand, and parses the date
 * and timestamp texts the server writes under each DateStyle. Field holds only the result pointer,
 * row, column, date order and client encoding, and every accessor reads the cell afresh through
 * raw(). Dates go through readTimestamp, a fast path for ISO text, which falls back to
 * readServerDateTime; that in turn sends texts starting with a letter to readPostgresStyle.
 */
#include "field.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace db {
namespace {

// Type OIDs as PQftype reports them; only these get typed conversions, and any other type is
// treated as text.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184;

// n digits at p as a number; -1 when one is not a digit.
int digitsAt(const char* p, int n) {
    // Fixed width, with no length check: digitsAt("2018", 4) is 2018 and digitsAt("20-8", 4) is
    // -1, so callers check the length beforehand.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// A run of digits at text[i], moving i past it; -1 when there is none.
int numberAt(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    int v = 0;
    // At most nine digits are taken, which keeps the value below 10^9 and inside an int.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 9)
        v = v * 10 + (text[i++] - '0');
    // An unmoved i means no digit was at i, for example a letter.
    return i == start ? -1 : v;
}

int monthNamed(std::string_view name) {
    // English abbreviations, matched exactly and case-sensitively; the index plus one is the month
    // number.
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (name == kMonths[m])
            return m + 1;
    return -1;
}

// "hh:mm:ss[.ffffff]" at text[i], rounded to milliseconds but never into the
// next second; whatever follows (a zone) is the session's business.
QTime timeAt(std::string_view text, std::size_t i) {
    // Needs the eight characters of hh:mm:ss starting at i; the colons are checked before the
    // digits.
    if (text.size() < i + 8 || text[i + 2] != ':' || text[i + 5] != ':')
        return {};
    const int hour = digitsAt(text.data() + i, 2), minute = digitsAt(text.data() + i + 3, 2),
              second = digitsAt(text.data() + i + 6, 2);
    if (hour < 0 || minute < 0 || second < 0)
        return {};
    int ms = 0;
    if (text.size() > i + 9 && text[i + 8] == '.') {
        // The digits are summed with falling weights, so any number of them is accepted: ".25"
        // gives 0.25.
        double fraction = 0, scale = 0.1;
        for (std::size_t k = i + 9; k < text.size() && text[k] >= '0' && text[k] <= '9';
             ++k, scale /= 10)
            fraction += (text[k] - '0') * scale;
        // ".9996" gives 999.6, which rounds to 1000 and is held at 999 so the second never rolls
        // over.
        ms = std::min(999, int(std::lround(fraction * 1000.0)));
    }
    return QTime(hour, minute, second, ms);
}

// The server writes a year before Christ as its number and " BC"; the calendar
// has no year 0 on either side.
QDate dateOf(int year, int month, int day, bool beforeChrist) {
    // 5 BC becomes -5; QDate also has no year 0, so 1 BC maps straight to -1.
    return QDate(beforeChrist ? -year : year, month, day);
}

// "Sun Nov 04 00:00:00 2018 -02" (month first) or "Sun 04 Nov 00:00:00 2018 -02".
QDateTime readPostgresStyle(std::string_view text, bool beforeChrist) {
    std::size_t i = text.find(' ');
    if (i == std::string_view::npos)
        return {};
    ++i;
    int day = -1, month = -1;
    // A digit after the weekday means day first: "Sun 04 Nov" reads the day and then the month at
    // i+1, while "Sun Nov 04" reads the month, skips "Nov " and then reads the day.
    if (text.size() > i && text[i] >= '0' && text[i] <= '9') {
        day = numberAt(text, i);
        month = monthNamed(text.substr(i + 1, 3));
        i += 4;
    } else {
        month = monthNamed(text.substr(i, 3));
        i += 4;
        day = numberAt(text, i);
    }
    if (day < 0 || month < 0 || text.size() <= i || text[i] != ' ')
        return {};
    const QTime time = timeAt(text, i + 1);
    // Steps over the space and hh:mm:ss. For "Sun Nov 04 00:00:00 2018 -02", i reaches 19, which
    // is already the space, so the year is read from 20 and the zone after it is ignored.
    i += 1 + 8;
    while (i < text.size() && text[i] != ' ')
        ++i; // the fraction of the second
    ++i;
    const int year = numberAt(text, i);
    if (!time.isValid() || year < 0)
        return {};
    return QDateTime(dateOf(year, month, day, beforeChrist), time, Qt::UTC);
}

} // namespace

QDateTime readServerDateTime(std::string_view text, DateOrder order) {
    constexpr std::string_view kBc = " BC";
    // Only a text longer than " BC" counts, so the bare suffix is not stripped to nothing.
    const bool beforeChrist =
        text.size() > kBc.size() && text.substr(text.size() - kBc.size()) == kBc;
    if (beforeChrist)
        text.remove_suffix(kBc.size());
    if (text.empty())
        return {};
    // "infinity" has no space, so readPostgresStyle returns an invalid value for it.
    if ((text[0] < '0' || text[0] > '9'))
        return readPostgresStyle(text, beforeChrist); // or infinity: no date
    // The date: ISO "yyyy-mm-dd", SQL "dd/mm/yyyy" or "mm/dd/yyyy", German
    // "dd.mm.yyyy", Postgres "dd-mm-yyyy" or "mm-dd-yyyy".
    std::size_t i = 0;
    const int first = numberAt(text, i);
    const std::size_t firstLength = i;
    if (i >= text.size())
        return {};
    const char separator = text[i++];
    const int second = numberAt(text, i);
    // Both separators must match, so "2018-11/04" is rejected.
    if (i >= text.size() || text[i++] != separator)
        return {};
    const int third = numberAt(text, i);
    if (first < 0 || second < 0 || third < 0)
        return {};
    QDate date;
    // "04/11/2018" is 4 November with DayFirst and 11 April with MonthFirst; "2018-11-04" has a
    // four-digit first number and is read year first.
    if (separator == '-' && firstLength > 2)
        date = dateOf(first, second, third, beforeChrist);
    else if (separator == '.' || order == DateOrder::DayFirst)
        date = dateOf(third, second, first, beforeChrist);
    else
        date = dateOf(third, first, second, beforeChrist);
    // QDate rejects impossible days such as 31/02.
    if (!date.isValid())
        return {};
    if (i >= text.size())
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    // Any character other than a space after the date, such as "T", gives an invalid value.
    return text[i] == ' ' ? QDateTime(date, timeAt(text, i + 1), Qt::UTC) : QDateTime();
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The ISO shapes every report reads by the thousand, "yyyy-MM-dd" and
// "yyyy-MM-dd HH:mm:ss[.f...][zone]", without the general reading's detours.
QDateTime readTimestamp(const char* text, std::size_t length, DateOrder order) {
    // The fast path needs dashes at 4 and 7 and either exactly ten characters, or a space at 10,
    // at least hh:mm:ss, and a digit last. A " BC" text ends in a letter and so takes the general
    // reading, while zones such as "-02" or "+05:30" end in a digit and stay here.
    if (length >= 10 && text[4] == '-' && text[7] == '-' && isDigit(text[0]) &&
        (length == 10 || (text[10] == ' ' && length >= 19 && isDigit(text[length - 1])))) {
        const int year = digitsAt(text, 4), month = digitsAt(text + 5, 2),
                  day = digitsAt(text + 8, 2);
        // A year of 0 or unparsable parts fall through to the general reading instead of failing
        // here.
        if (year > 0 && month > 0 && day > 0) {
            const QDate date(year, month, day);
            if (length == 10)
                return QDateTime(date, QTime(0, 0), Qt::UTC);
            const QTime time = timeAt(std::string_view(text, length), 11);
            if (time.isValid())
                return QDateTime(date, time, Qt::UTC);
        }
    }
    return readServerDateTime(std::string_view(text, length), order);
}

} // namespace

DateOrder dateOrderOf(const PGconn* connection) {
    const char* style = connection ? PQparameterStatus(connection, "DateStyle") : nullptr;
    // Only a setting containing "DMY", such as "SQL, DMY", gives DayFirst; a missing connection or
    // setting gives MonthFirst.
    return style && std::strstr(style, "DMY") ? DateOrder::DayFirst : DateOrder::MonthFirst;
}

Field::Field(const PGresult* result, int row, int column, DateOrder order, ClientEncoding encoding)
    : result_(result), row_(row), column_(column), order_(order), encoding_(encoding) {}

QString Field::name() const {
    return decodeText(PQfname(result_, column_), encoding_);
}

bool Field::isNull() const {
    // A row outside the result counts as null, so raw() returns "" instead of reading past the
    // rows.
    return row_ < 0 || row_ >= PQntuples(result_) || PQgetisnull(result_, row_, column_);
}

Oid Field::type() const {
    return PQftype(result_, column_);
}

const char* Field::raw() const {
    return isNull() ? "" : PQgetvalue(result_, row_, column_);
}

bool Field::isNumeric() const {
    switch (type()) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return true;
    default:
        return false;
    }
}

bool Field::isDateTime() const {
    const Oid t = type();
    return t == kDate || t == kTimestamp || t == kTimestampTz;
}

QString Field::asString() const {
    if (isNull())
        return {};
    if (isDateTime()) {
        const QDateTime dt = asDateTime();
        // A timestamp at exactly midnight is shown as a bare date, the same as a date column.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // The server writes booleans as "t" or "f"; anything other than "t" reads as False.
    if (type() == kBool)
        return QString::fromLatin1(raw()) == QLatin1String("t") ? QStringLiteral("True")
                                                                : QStringLiteral("False");
    return decodeText(raw(), PQgetlength(result_, row_, column_), encoding_);
}

QString Field::asNumericText() const {
    return isNull() ? QString() : QString::fromUtf8(raw());
}

QByteArrayView Field::serverText() const {
    return isNull() ? QByteArrayView() : QByteArrayView(raw(), PQgetlength(result_, row_, column_));
}

double Field::asFloat() const {
    if (isNull())
        return 0.0;
    if (isDateTime()) {
        // Days since 30/12/1899, the day-count date the system has always used,
        // counted on the calendar: no zone's offset or daylight saving enters.
        const QDateTime dt = asDateTime();
        if (!dt.isValid())
            return 0.0;
        // Whole days come from the Julian-day difference and the time adds a fraction: 1 January
        // 1900 at 12:00 gives 2 + 0.5 = 2.5.
        return double(dt.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay()) +
               double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
    }
    return QByteArray(raw()).toDouble();
}

qint64 Field::asInteger() const {
    if (isNull())
        return 0;
    bool ok = false;
    const qint64 v = QByteArray(raw()).toLongLong(&ok);
    // "3.5" fails toLongLong and is rounded through asFloat away from zero, to 4.
    return ok ? v : qint64(std::llround(asFloat()));
}

QDateTime Field::asDateTime() const {
    if (isNull())
        return {};
    if (isDateTime()) {
        const char* text = raw();
        return readTimestamp(text, std::strlen(text), order_);
    }
    // A non-date column is read as "dd/MM/yyyy" text; any other shape gives an invalid value.
    const QDate date = QDate::fromString(QString::fromUtf8(raw()), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
}

QByteArray Field::asBytes() const {
    if (isNull())
        return {};
    if (type() != kBytea)
        return QByteArray(raw());
    size_t length = 0;
    // The unescaped copy is allocated by libpq, so it is copied into the QByteArray and freed with
    // PQfreemem; a null return gives empty bytes.
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw()), &length);
    if (!bytes)
        return {};
    QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
    PQfreemem(bytes);
    return out;
}

QVariant Field::asVariant() const {
    if (isNull())
        return {};
    switch (type()) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return QVariant(asInteger());
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return QVariant(asFloat());
    case kBool:
        return QVariant(QByteArray(raw()) == "t");
    case kBytea:
        return QVariant(asBytes());
    case kDate:
    case kTimestamp:
    case kTimestampTz:
        return QVariant(asDateTime());
    default:
        // Text and any unlisted type become a QString decoded with the session's encoding and the
        // cell's byte length.
        return QVariant(decodeText(raw(), PQgetlength(result_, row_, column_), encoding_));
    }
}

} // namespace db
