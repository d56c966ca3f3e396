/*
 * Clamps a requested 1-based page range to the document, treating a last of 0 as the final page.
 * When nothing is left, it throws PageRangeError with a message chosen by the reason.
 */
#include "page_range.h"

#include <algorithm>

namespace rpt {

PageRangeError::PageRangeError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

PageRange pagesWithin(PageRange range, int pageCount) {
    const int first = std::max(1, range.first);
    const int last = range.last > 0 ? std::min(range.last, pageCount) : pageCount;
    // For example, {5, 0} with 3 pages gives first 5 and last 3. The range starts past the end, so
    // the third message is thrown.
    if (first > last) {
        if (pageCount <= 0)
            throw PageRangeError(QStringLiteral("O relatório não tem páginas."));
        if (range.last > 0 && range.last < first)
            throw PageRangeError(
                QStringLiteral("O intervalo de páginas pedido (%1 a %2) está vazio.")
                    .arg(first)
                    .arg(range.last));
        throw PageRangeError(
            QStringLiteral("Nenhuma página a imprimir: o intervalo pedido começa na página %1 e o "
                           "relatório tem %2.")
                .arg(first)
                .arg(pageCount == 1 ? QStringLiteral("1 página")
                                    : QStringLiteral("%1 páginas").arg(pageCount)));
    }
    return {first, last};
}

} // namespace rpt
