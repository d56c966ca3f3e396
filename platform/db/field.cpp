#include "field.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace db {
namespace {

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184;

// The old, general reading: any text the server may write.
QDateTime parseTimestampText(const char* text) {
    // The server writes ISO: "2024-01-31 13:45:00[.ffffff][+tz]"; zones are dropped
    // since every date of the system is a wall-clock date.
    const QString s = QString::fromLatin1(text);
    const QDate date = QDate::fromString(s.left(10), Qt::ISODate);
    if (s.size() <= 10)
        return date.startOfDay();
    QString timePart = s.mid(11);
    for (qsizetype i = 0; i < timePart.size(); ++i)
        if (timePart[i] == QLatin1Char('+') || timePart[i] == QLatin1Char('-')) {
            timePart.truncate(i);
            break;
        }
    QTime time = QTime::fromString(timePart.left(8), QStringLiteral("HH:mm:ss"));
    if (timePart.size() > 9) {
        const int ms = int(std::lround(timePart.mid(8).toDouble() * 1000.0));
        time = time.addMSecs(std::min(ms, 999));
    }
    return QDateTime(date, time);
}

// n digits at p as a number; -1 when one is not a digit.
int digitsAt(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// The usual shapes, "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss[.f...][zone]", read
// by hand; anything else (a year past 9999, BC, infinity) the general way.
QDateTime readTimestamp(const char* text, std::size_t length) {
    const int year = length >= 10 && text[4] == '-' && text[7] == '-' ? digitsAt(text, 4) : -1;
    const int month = year < 0 ? -1 : digitsAt(text + 5, 2);
    const int day = month < 0 ? -1 : digitsAt(text + 8, 2);
    if (day < 0 || (length > 10 && text[10] != ' '))
        return parseTimestampText(text);
    const QDate date(year, month, day);
    if (length == 10)
        return date.startOfDay();
    if (length < 19 || text[13] != ':' || text[16] != ':')
        return parseTimestampText(text);
    const int hour = digitsAt(text + 11, 2), minute = digitsAt(text + 14, 2),
              second = digitsAt(text + 17, 2);
    if (hour < 0 || minute < 0 || second < 0)
        return parseTimestampText(text);
    int ms = 0;
    if (length > 20 && text[19] == '.') {
        // microseconds at most: rounded to milliseconds, never into the next second
        double fraction = 0, scale = 0.1;
        for (std::size_t i = 20; i < length && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
            fraction += (text[i] - '0') * scale;
        ms = std::min(999, int(std::lround(fraction * 1000.0)));
    }
    return QDateTime(date, QTime(hour, minute, second, ms));
}

// Reports read the same few dates over and over (a day's date on each of its
// rows); making a local QDateTime asks the C library for the zone each time,
// which reads the zone file. The last dates read are kept, per thread.
QDateTime parseTimestamp(const char* text) {
    struct Recent {
        char text[40];
        QDateTime value;
    };
    constexpr int kRecent = 4;
    thread_local Recent recent[kRecent] = {};
    thread_local int next = 0;
    const std::size_t length = std::strlen(text);
    if (length >= sizeof Recent::text)
        return readTimestamp(text, length);
    for (const Recent& r : recent)
        if (std::memcmp(r.text, text, length + 1) == 0 && r.value.isValid())
            return r.value;
    Recent& slot = recent[next];
    next = (next + 1) % kRecent;
    std::memcpy(slot.text, text, length + 1);
    slot.value = readTimestamp(text, length);
    return slot.value;
}

} // namespace

Field::Field(const PGresult* result, int row, int column)
    : result_(result), row_(row), column_(column) {}

QString Field::name() const {
    return QString::fromUtf8(PQfname(result_, column_));
}

bool Field::isNull() const {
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
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (type() == kBool)
        return QString::fromLatin1(raw()) == QLatin1String("t") ? QStringLiteral("True")
                                                                : QStringLiteral("False");
    return QString::fromUtf8(raw());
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
        // Days since 30/12/1899, the day-count date the system has always used.
        const QDateTime dt = asDateTime();
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
        return double(epoch.msecsTo(dt)) / 86400000.0;
    }
    return QByteArray(raw()).toDouble();
}

qint64 Field::asInteger() const {
    if (isNull())
        return 0;
    bool ok = false;
    const qint64 v = QByteArray(raw()).toLongLong(&ok);
    return ok ? v : qint64(std::llround(asFloat()));
}

QDateTime Field::asDateTime() const {
    if (isNull())
        return {};
    if (isDateTime())
        return parseTimestamp(raw());
    return QDateTime::fromString(QString::fromUtf8(raw()), QStringLiteral("dd/MM/yyyy"));
}

QByteArray Field::asBytes() const {
    if (isNull())
        return {};
    if (type() != kBytea)
        return QByteArray(raw());
    size_t length = 0;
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
        return QVariant(QString::fromUtf8(raw()));
    }
}

} // namespace db
