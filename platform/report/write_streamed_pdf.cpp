/*
 * Streams the range's pages to a file opened with POSIX open(): StreamedPdf, sized to the page
 * count and the paper in points, takes each page from PdfPageSink, and its error is checked and
 * progress reported after each page, before finish() and an explicit close.
 */
#include "write_streamed_pdf.h"

#include "page_layout.h"
#include "pdf_page_sink.h"
#include "streamed_pdf.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace rpt {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void writeStreamedPdf(const Document& doc, const QString& path, PageRange range,
                      PageProgress& progress) {
    Descriptor out{::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (out.fd < 0)
        throwIfFailed(errno);
    const QSizeF paper = paperPoints(doc.paper);
    // The page count covers the range inclusively: range 3..7 gives 5 pages.
    StreamedPdf pdf(out.fd, range.last - range.first + 1, float(paper.width()),
                    float(paper.height()));
    PdfPageSink sink(doc, pdf);
    for (int p = range.first; p <= range.last; ++p) {
        sink.paint(doc.page(p - 1));
        throwIfFailed(pdf.error());
        progress.pageWritten();
    }
    throwIfFailed(pdf.finish(doc, range.first - 1));
    // Taken out of the guard first, so the destructor does not close the descriptor again if this
    // close fails.
    const int fd = std::exchange(out.fd, -1);
    if (::close(fd) != 0) // a full disk can show only here
        throwIfFailed(errno);
}

} // namespace rpt
