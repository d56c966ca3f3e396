#include "relatorio_lido.h"

#include "report/text_device.h"

#include <algorithm>

namespace layouttest {

QStringList Linhas(const rpt::Document& doc) {
    QStringList out;
    auto texts = rpt::printedTexts(doc);
    int pagina = 0;
    std::size_t i = 0;
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.page != b.page ? a.page < b.page : a.rect.top() < b.rect.top();
    });
    while (i < texts.size()) {
        if (texts[i].page != pagina) {
            if (pagina)
                out << QStringLiteral("--");
            pagina = texts[i].page;
        }
        std::vector<rpt::PrintedText> linha;
        const double topo = texts[i].rect.top();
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

QMap<QString, bool> Caixas(const rpt::Document& doc) {
    QMap<QString, bool> out;
    if (doc.pageCount() == 0)
        return out;
    for (const rpt::Item& item : doc.pages.front().items())
        if (item.kind == rpt::ItemKind::CheckBox)
            out.insert(doc.sourceName(item.source), item.flags & rpt::Checked);
    return out;
}

} // namespace layouttest
