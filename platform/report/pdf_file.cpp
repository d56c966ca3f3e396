#include "pdf_file.h"

#include "file_beside.h"
#include "pdf_page_sink.h"
#include "pdf_writing.h"
#include "win_ansi.h"
#include "write_pdf_through_libharu.h"
#include "write_streamed_pdf.h"

#include <string>

namespace rpt {

namespace {

// True when a text of the pages needs a font of its own. A pipe or a device
// cannot be rewritten when the streamed file meets such a text halfway, so
// for them the way is chosen before the first byte.
bool needsEmbeddedFont(const Document& doc, PageRange range) {
    std::string bytes;
    for (int p = range.first; p <= range.last; ++p) {
        const Page& page = doc.page(p - 1);
        for (const Item& item : page.items()) {
            bytes.clear();
            if (item.kind == ItemKind::Text && !appendWinAnsi(page.text(item), bytes))
                return true;
        }
    }
    return false;
}

} // namespace

bool writePdf(const Document& doc, const QString& fileName, PageRange range,
              const ProgressFn& progress) {
    range = pagesWithin(range, doc.pageCount());
    PageProgress pages(progress, range.last - range.first + 1);
    try {
        writeWhole(fileName, [&](const QString& path) {
            try {
                if (writtenInPlace(path) && needsEmbeddedFont(doc, range))
                    throw NeedsEmbeddedFont{};
                writeStreamedPdf(doc, path, range, pages);
            } catch (const NeedsEmbeddedFont&) {
                PageProgress again(progress, range.last - range.first + 1);
                writePdfThroughLibharu(doc, path, range, again);
            }
        });
    } catch (const Cancelled&) {
        return false;
    } catch (const FileWriteError& e) {
        throw pdfWriteError(fileName, e.reason());
    }
    return true;
}

} // namespace rpt
