#include "csv.h"

#include <QStringList>

namespace cli {
namespace {

QString campo(const QString& texto) {
    static const QString especiais = QStringLiteral(",\"\r\n");
    for (const QChar c : texto)
        if (especiais.contains(c)) {
            QString aspas = texto;
            aspas.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + aspas + QLatin1Char('"');
        }
    return texto;
}

QString valor(const db::Field& f) {
    if (f.isNull())
        return {};
    if (f.isDateTime())
        return f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (f.isNumeric())
        return f.asNumericText();
    return f.asString();
}

void escreveRegistro(const QStringList& campos, QIODevice& saida) {
    QStringList escritos;
    escritos.reserve(campos.size());
    for (const QString& c : campos)
        escritos << campo(c);
    saida.write((escritos.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8());
}

} // namespace

void EscreveCsv(const db::Query& consulta, QIODevice& saida) {
    const int colunas = consulta.fieldCount();
    QStringList registro;
    for (int c = 0; c < colunas; ++c)
        registro << consulta.fieldName(c).toUpper();
    escreveRegistro(registro, saida);
    for (int r = 0; r < consulta.recordCount(); ++r) {
        registro.clear();
        for (int c = 0; c < colunas; ++c)
            registro << valor(consulta.fieldAt(r, c));
        escreveRegistro(registro, saida);
    }
}

} // namespace cli
