/*
 * Renders a QVariant as the text a statement sends, chosen by its type: integers as digits,
 * floating values through textoDeNumero, dates in year-month-day order, bytes as UTF-8, the rest
 * through QVariant::toString. ColunaDoValor separately maps a type to one IN-list column.
 */
#include "valor_texto.h"

#include <QDateTime>
#include <cmath>

namespace {

// A finite whole value under 1e15 in magnitude, e.g. 2500.0, goes through qint64 and prints
// "2500"; the bound keeps the cast inside qint64's range. Fractions, NaN and infinities take the
// 'g' form, e.g. 0.1 gives "0.1".
QString textoDeNumero(double v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString textoDeData(const QDateTime& dt) {
    // Only an exact midnight, milliseconds included, drops the time; 00:00:00.500 keeps it,
    // printed without the milliseconds.
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                    : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString TextoDoValor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return QString::number(valor.toLongLong());
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(valor.toULongLong()); // a byte is a number, not a letter
    case QMetaType::Float:
    case QMetaType::Double:
        return textoDeNumero(valor.toDouble());
    case QMetaType::QDate:
        // the day itself: its local midnight may not exist
        return valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return textoDeData(valor.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    default:
        return valor.toString();
    }
}

std::optional<ColunaClausulaIn> ColunaDoValor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return std::nullopt;
    switch (valor.typeId()) {
    // Short, Int and UChar reach Numero; every other integer type falls to the default.
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return ColunaClausulaIn::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ColunaClausulaIn::Data;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ColunaClausulaIn::Caracter;
    default:
        return std::nullopt;
    }
}
