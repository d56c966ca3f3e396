/*
 * Translates the report's display patterns for spreadsheets and CSV files. leSecao reads each
 * ';'-separated section into the literal text before and after the digits, the integer and decimal
 * digit placeholders, and whether grouping and a decimal point appear. The other functions rebuild
 * a spreadsheet format or a plain number from that reading, most of them from the first section
 * only.
 */
#include "formato_numero.h"

#include "report/display_format.h"

#include <QStringList>

namespace report {

namespace {

struct Secao {
    QString antes, depois;      // text around the digits
    QString inteiros, decimais; // their '0' and '#'
    bool grupo = false;
    bool ponto = false;
};

bool digito(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// A comma or period counts as grouping or as the decimal point only before any point and only next
// to digits, either after one or followed by one. Otherwise it is literal, like any other
// character or quoted text: literals go to `antes` until a digit is seen and to `depois` after.
// Example: "-#,0.000" gives antes "-", inteiros "#0", grupo, ponto and decimais "000".
Secao leSecao(const QString& s) {
    Secao r;
    bool digitos = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool proximoDigito = i + 1 < s.size() && digito(s[i + 1]);
        QString literal;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype fim = s.indexOf(c, i + 1);
            literal = s.mid(i + 1, (fim < 0 ? s.size() : fim) - i - 1);
            i = fim < 0 ? s.size() : fim;
        } else if (digito(c)) {
            digitos = true;
            (r.ponto ? r.decimais : r.inteiros) += c;
            continue;
        } else if (c == QLatin1Char(',') && !r.ponto && (digitos || proximoDigito)) {
            r.grupo = true;
            continue;
        } else if (c == QLatin1Char('.') && !r.ponto && (digitos || proximoDigito)) {
            r.ponto = true;
            continue;
        } else {
            literal = c;
        }
        (digitos ? r.depois : r.antes) += literal;
    }
    return r;
}

QString entreAspas(QString t) {
    return t.isEmpty() ? t : QLatin1Char('"') + t.remove(QLatin1Char('"')) + QLatin1Char('"');
}

} // namespace

// Each section keeps its literals, quoted, and its decimals, while its integer part is normalised.
// With grouping it becomes "#,##0" if any '0' was given, or "#,###" if not; without grouping it
// becomes as many zeros as were given, or a single '#'.
QString FormatoExcel(const QString& padrao) {
    if (padrao.isEmpty())
        return QStringLiteral("General");
    QStringList secoes;
    for (const QString& texto : padrao.split(QLatin1Char(';'))) {
        const Secao s = leSecao(texto);
        const int zeros = int(s.inteiros.count(QLatin1Char('0')));
        QString nucleo = s.grupo
                             ? (zeros > 0 ? QStringLiteral("#,##0") : QStringLiteral("#,###"))
                             : (zeros > 0 ? QString(zeros, QLatin1Char('0')) : QStringLiteral("#"));
        if (s.ponto && !s.decimais.isEmpty())
            nucleo += QLatin1Char('.') + s.decimais;
        secoes << entreAspas(s.antes) + nucleo + entreAspas(s.depois);
    }
    return secoes.join(QLatin1Char(';'));
}

QString FormatoPercentualExcel(const QString& padrao) {
    // Only the first section counts. The spreadsheet's percent format multiplies by 100, which
    // ValorDaCelula undoes by dividing.
    const Secao s = leSecao(padrao.section(QLatin1Char(';'), 0, 0));
    const qsizetype casas = s.ponto ? s.decimais.size() : 0;
    return (casas > 0 ? QStringLiteral("0.") + QString(casas, QLatin1Char('0'))
                      : QStringLiteral("0")) +
           QStringLiteral(" %");
}

int CasasDoFormato(const QString& padrao) {
    if (padrao.isEmpty())
        return -1;
    const Secao s = leSecao(padrao.section(QLatin1Char(';'), 0, 0));
    return s.ponto ? int(s.decimais.size()) : 0;
}

double ValorDaCelula(const rpt::Decimal& valor, const QString& padrao, bool percentual) {
    return ValorDaCelula(valor, CasasDoFormato(padrao), percentual);
}

double ValorDaCelula(const rpt::Decimal& valor, int casas, bool percentual) {
    const rpt::Decimal v = casas >= 0 ? valor.rounded(casas) : valor;
    if (v.isZero())
        return 0.0; // never -0.0: it shows as "-0,00"
    return percentual ? v.toDouble() / 100.0 : v.toDouble();
}

QString NumeroCsv(const rpt::Decimal& valor, const QString& padrao, QChar decimal) {
    if (padrao.isEmpty())
        return valor.toString().replace(QLatin1Char('.'), decimal);
    // Grouping and literals are dropped and only the first section's decimals are kept: "#,0.000"
    // becomes "0.000".
    const Secao s = leSecao(padrao.section(QLatin1Char(';'), 0, 0));
    QString simples = QStringLiteral("0");
    if (s.ponto && !s.decimais.isEmpty())
        simples += QLatin1Char('.') + s.decimais;
    // One section: a negative number takes its '-' from the formatter.
    const QChar grupo = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return rpt::DisplayFormat(simples).format(valor, {decimal, grupo});
}

} // namespace report
