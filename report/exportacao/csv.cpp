// The CSV file: the header block, then each section under its name, its
// captions and its rows; numbers as exact decimals with the decimals they
// print with, percentages with their sign.
#include "formato_numero.h"
#include "planilhas.h"
#include "report/file_beside.h"

#include <QStringList>

namespace report {

namespace {

// A field holding the separator, a double quote or a line break is quoted, with inner quotes
// doubled: a"b becomes "a""b". Any other field is written as it is.
QString campo(QString t, QChar separador) {
    if (t.contains(separador) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    return t;
}

QString linhaCsv(const QStringList& campos, QChar separador) {
    QStringList out;
    for (const QString& c : campos)
        out << campo(c, separador);
    // Each record ends with CR LF.
    return out.join(separador) + QStringLiteral("\r\n");
}

} // namespace

void EscreveCsv(const TabelaExportada& tabela, const QString& caminho, const FormaCsv& forma) {
    const auto linha = [&forma](const QStringList& campos) {
        return linhaCsv(campos, forma.separador);
    };
    const auto numero = [&forma](const CelulaExportada& c) {
        return NumeroCsv(*c.numero, c.formato, forma.decimal);
    };
    // The layout is the title, then one label-value record per header entry. Each sheet follows
    // with a blank line, its name, a caption row led by the row-label caption, and its rows.
    QString texto;
    texto += linha({tabela.titulo});
    for (const auto& [rotulo, valor] : tabela.cabecalho)
        texto += linha({rotulo, valor});
    for (const PlanilhaExportada& p : tabela.planilhas) {
        texto += QStringLiteral("\r\n");
        texto += linha({p.nome});
        QStringList legendas{QString::fromUtf8(kLegendaRotulos)};
        for (const ColunaExportada& c : p.colunas)
            legendas << c.titulo;
        texto += linha(legendas);
        for (const LinhaExportada& l : p.linhas) {
            QStringList campos{l.rotulo};
            // An absent cell gives an empty field and a text cell gives its text. A number gives
            // its exact decimal with the chosen mark, and a percentage adds " %" after it.
            for (const auto& celula : l.celulas)
                campos << (!celula              ? QString()
                           : !celula->numero    ? celula->texto
                           : celula->percentual ? numero(*celula) + QStringLiteral(" %")
                                                : numero(*celula));
            texto += linha(campos);
        }
    }
    // The whole text is built in memory and written once, as UTF-8 after a fixed three-byte
    // prefix.
    rpt::writeFileBytes(caminho, QByteArray("\xEF\xBB\xBF") + texto.toUtf8());
}

} // namespace report
