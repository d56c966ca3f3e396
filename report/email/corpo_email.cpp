/*
 * Turns a ConteudoEmail into a subject line, an HTML body and a plain-text body. Both bodies share
 * the same helpers. Periods are written as start and end dates in dd/MM/yyyy. Each headline row
 * becomes seven cells through celulas, which line up one for one with the captions after the first
 * in cabecalhos. A period without sales cuts both bodies short to a single note with no table.
 */
#include "corpo_email.h"

namespace report {

namespace {

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString periodo(const Periodo& p) {
    return QStringLiteral("%1 a %2").arg(data(p.inicial), data(p.final));
}

QString semVendas(const ConteudoEmail& c) {
    return QStringLiteral("Não houve vendas no período de %1; nenhum relatório foi anexado.")
        .arg(periodo(c.periodo));
}

// One cell's text and whether it is below zero.
struct Celula {
    QString texto;
    bool negativo = false;
};

// A figure that was not printed shows a dash. Otherwise its printed text is kept as is, and a zero
// never counts as negative, so it is never painted red.
Celula figura(const HeadlineFigure& f) {
    if (!f.valor)
        return {QStringLiteral("-")};
    return {f.texto, f.valor->isNegative() && !f.valor->isZero()};
}

// A change is shown with the given decimals and suffix: for example, -12.5 with two decimals gives
// "-12,50", marked negative.
Celula numero(const std::optional<rpt::Decimal>& v, int casas, const QString& sufixo = {}) {
    if (!v)
        return {QStringLiteral("-")};
    return {FormataBr(*v, casas) + sufixo, v->isNegative() && !v->isZero()};
}

// The row's eight cells after the caption: the period, then for each earlier
// period its figure and the change in value and in %.
std::vector<Celula> celulas(const HeadlineRow& l) {
    // The value changes take as many decimals as the current figure shows in print, while the %
    // changes always take two.
    const int casas = CasasDoTexto(l.atual.texto);
    std::vector<Celula> out{figura(l.atual)};
    for (const HeadlineFigure* antes : {&l.anterior, &l.anoAnterior}) {
        const Variacao v = VariacaoEntre(l.atual, *antes);
        out.push_back(figura(*antes));
        out.push_back(numero(v.valor, casas));
        out.push_back(numero(v.percentual, 2, QStringLiteral(" %")));
    }
    return out;
}

QStringList cabecalhos(const ConteudoEmail& c) {
    return {QStringLiteral("Indicador"),
            QStringLiteral("Período\n%1").arg(periodo(c.periodo)),
            QStringLiteral("Período anterior\n%1").arg(periodo(c.anterior)),
            QStringLiteral("Variação"),
            QStringLiteral("Variação %"),
            QStringLiteral("Ano anterior\n%1").arg(periodo(c.anoAnterior)),
            QStringLiteral("Variação"),
            QStringLiteral("Variação %")};
}

} // namespace

QString AssuntoEmail(const ConteudoEmail& c) {
    // The multi-argument arg fills every placeholder in one pass, so a percent sign inside the
    // report name or the period is not taken for a placeholder.
    QString assunto = QStringLiteral("%1 - %2").arg(c.relatorio, periodo(c.periodo));
    if (!c.empresa.isEmpty())
        assunto += QStringLiteral(" - ") + c.empresa;
    return assunto;
}

QString CorpoHtml(const ConteudoEmail& c) {
    QString h =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                       "<title>%1</title></head>\n<body style=\"font-family:Arial,"
                       "sans-serif;font-size:13px\">\n")
            .arg(AssuntoEmail(c).toHtmlEscaped());
    h += QStringLiteral("<h2 style=\"font-size:16px\">%1</h2>\n<p>%2<br>Período: %3</p>\n")
             .arg(c.relatorio.toHtmlEscaped(), c.empresa.toHtmlEscaped(), periodo(c.periodo));
    // Without sales the body stops after the heading with just the note, and no table is opened.
    if (c.semVendas) {
        h += QStringLiteral("<p id=\"sem-vendas\">%1</p>\n").arg(semVendas(c).toHtmlEscaped());
        return h + QStringLiteral("</body></html>\n");
    }
    const QString borda = QStringLiteral("border:1px solid #999;padding:3px 6px;");
    h += QStringLiteral("<table id=\"indicadores\" style=\"border-collapse:collapse\">\n<tr>");
    // Captions are escaped before their line breaks become <br>, so the inserted tags are not
    // escaped themselves.
    for (const QString& t : cabecalhos(c))
        h += QStringLiteral("<th style=\"%1background:#dde\">%2</th>")
                 .arg(borda, t.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
    h += QStringLiteral("</tr>\n");
    for (const HeadlineRow& l : c.linhas) {
        h += QStringLiteral("<tr><td style=\"%1\">%2</td>")
                 .arg(borda, l.atual.rotulo.toHtmlEscaped());
        // Negative cells get both a red colour and the class negativo; both are empty when the
        // cell is not below zero.
        for (const Celula& cel : celulas(l))
            h += QStringLiteral("<td style=\"%1text-align:right%2\"%3>%4</td>")
                     .arg(borda, cel.negativo ? QStringLiteral(";color:#c00000") : QString(),
                          cel.negativo ? QStringLiteral(" class=\"negativo\"") : QString(),
                          cel.texto.toHtmlEscaped());
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</table>\n<p>Os valores são os totais do período impressos no "
                        "relatório anexo.</p>\n</body></html>\n");
    return h;
}

QString CorpoTexto(const ConteudoEmail& c) {
    QString t =
        QStringLiteral("%1\n%2\nPeríodo: %3\n\n").arg(c.relatorio, c.empresa, periodo(c.periodo));
    if (c.semVendas)
        return t + semVendas(c) + QLatin1Char('\n');
    const QStringList cab = cabecalhos(c);
    for (const HeadlineRow& l : c.linhas) {
        t += l.atual.rotulo + QLatin1Char('\n');
        const std::vector<Celula> cel = celulas(l);
        // Cell i is described by caption i + 1, since caption 0 is the label column. The caption
        // is copied because replace edits in place and cab is const.
        for (std::size_t i = 0; i < cel.size(); ++i)
            t +=
                QStringLiteral("  %1: %2\n")
                    .arg(
                        QString(cab[qsizetype(i) + 1]).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                        cel[i].texto);
    }
    return t + QStringLiteral("\nOs valores são os totais do período impressos no relatório "
                              "anexo.\n");
}

} // namespace report
