/*
 * Reads a generated report back as text for the layout tests. Linhas turns a document's printed
 * texts into page-separated lines, and LinhasQueComecam, Comecam and AcimaDoPrimeiroDetalhe pick
 * from that list, the last relying on its "--" page marks. TextoDoPdf checks the PDF path through
 * pdftotext, and Caixas the first page's check boxes.
 */
#include "relatorio_lido.h"

#include "report/pdf_file.h"
#include "report/text_device.h"

#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace layouttest {

QStringList Linhas(const rpt::Document& doc) {
    QStringList out;
    auto texts = rpt::printedTexts(doc);
    int pagina = 0;
    std::size_t i = 0;
    // The stable sort orders texts by page, then top, keeping equal tops in printing order; the
    // line grouping below needs tops ascending within a page.
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.page != b.page ? a.page < b.page : a.rect.top() < b.rect.top();
    });
    while (i < texts.size()) {
        if (texts[i].page != pagina) {
            // "--" is written only when leaving a nonzero page, so none comes before the first.
            if (pagina)
                out << QStringLiteral("--");
            pagina = texts[i].page;
        }
        std::vector<rpt::PrintedText> linha;
        const double topo = texts[i].rect.top();
        // The band is anchored at the line's first top: tops 10.0, 10.5 and 10.9 give one line of
        // two texts, and 10.9 (not below 10.8) starts the next.
        while (i < texts.size() && texts[i].page == pagina && texts[i].rect.top() < topo + 0.8)
            linha.push_back(texts[i++]);
        std::sort(linha.begin(), linha.end(),
                  [](const auto& a, const auto& b) { return a.rect.left() < b.rect.left(); });
        QStringList partes;
        for (const auto& t : linha)
            if (!t.text.isEmpty())
                partes << t.text;
        if (!partes.isEmpty())
            out << partes.join(QStringLiteral(" | "));
    }
    return out;
}

QStringList LinhasQueComecam(const QStringList& linhas, const QString& inicio) {
    QStringList out;
    for (const QString& l : linhas)
        if (l.startsWith(inicio))
            out << l;
    return out;
}

QStringList Comecam(const QStringList& linhas, const QStringList& inicios) {
    QStringList out;
    for (const QString& l : linhas)
        for (const QString& i : inicios)
            if (l.startsWith(i)) {
                out << l;
                // Stops at the first matching prefix, so a line is listed once.
                break;
            }
    return out;
}

QList<QStringList> AcimaDoPrimeiroDetalhe(const QStringList& linhas,
                                          const QRegularExpression& detalhe) {
    QList<QStringList> out;
    QStringList acima;
    bool achado = false;
    for (const QString& l : linhas) {
        if (l == QLatin1String("--")) {
            // Each page starts afresh, so each page gives at most one list.
            acima.clear();
            achado = false;
        } else if (!achado && detalhe.match(l).hasMatch()) {
            // A page without a matching line adds nothing.
            out << (acima << l);
            achado = true;
        } else if (!achado) {
            acima << l;
        }
    }
    return out;
}

QString TextoDoPdf(const rpt::Document& doc) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    rpt::writePdf(doc, pdf);
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Empty when pdftotext fails to start or takes over 30 s.
    if (!leitor.waitForFinished(30000))
        return {};
    return QString::fromUtf8(leitor.readAllStandardOutput());
}

void IniciaAplicacao() {
    // Static because the application keeps argc and argv for its lifetime.
    static int argc = 1;
    static char nome[] = "layouts";
    static char* argv[] = {nome, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

QMap<QString, bool> Caixas(const rpt::Document& doc) {
    QMap<QString, bool> out;
    // A document without pages has no boxes.
    if (doc.pageCount() == 0)
        return out;
    const rpt::Page primeira = doc.page(0);
    for (const rpt::Item& item : primeira.items())
        if (item.kind == rpt::ItemKind::CheckBox)
            out.insert(doc.sourceName(item.source), item.flags & rpt::Checked);
    return out;
}

} // namespace layouttest
