#include "write_pdf_through_libharu.h"

#include "hpdf_outline.h"
#include "libharu_page_store.h"
#include "pdf_page_sink.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <hpdf.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace rpt {

namespace {

using PdfHandle = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)>;

// libharu reports errors through a callback that must return; the first one is
// kept and checked where writing can stop.
struct PdfError {
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void keepFirstError(HPDF_STATUS code, HPDF_STATUS detail, void* data) {
    auto* e = static_cast<PdfError*>(data);
    if (e->code == HPDF_OK) {
        e->code = code;
        e->detail = detail;
    }
}

// libharu's document, reporting its first error to `error`.
PdfHandle newPdf(PdfError& error) {
    PdfHandle pdf(HPDF_New(keepFirstError, &error), HPDF_Free);
    if (!pdf)
        throw FileWriteError(QStringLiteral("memória insuficiente"));
    return pdf;
}

void checkPdf(const PdfError& error) {
    if (error.code != HPDF_OK)
        throw FileWriteError(QStringLiteral("erro %1 (%2) da biblioteca de PDF")
                                 .arg(error.code, 4, 16, QLatin1Char('0'))
                                 .arg(error.detail));
}

HPDF_Date pdfDate(const QDateTime& t) {
    HPDF_Date d{};
    d.year = t.date().year();
    d.month = t.date().month();
    d.day = t.date().day();
    d.hour = t.time().hour();
    d.minutes = t.time().minute();
    d.seconds = t.time().second();
    const int offset = t.offsetFromUtc() / 60;
    d.ind = offset == 0 ? 'Z' : offset > 0 ? '+' : '-';
    d.off_hour = std::abs(offset) / 60;
    d.off_minutes = std::abs(offset) % 60;
    return d;
}

void setProperties(HPDF_Doc pdf, const Document& doc) {
    // Texts of the document's properties go as UTF-16, whatever their characters.
    HPDF_UseUTFEncodings(pdf);
    HPDF_SetCurrentEncoder(pdf, "UTF-8");
    auto set = [&](HPDF_InfoType what, const QString& value) {
        if (!value.isEmpty())
            HPDF_SetInfoAttr(pdf, what, value.toUtf8().constData());
    };
    set(HPDF_INFO_TITLE, doc.title);
    set(HPDF_INFO_AUTHOR, doc.author);
    set(HPDF_INFO_SUBJECT, doc.subject);
    set(HPDF_INFO_KEYWORDS, doc.keywords);
    set(HPDF_INFO_CREATOR, QStringLiteral("Demonstrativo"));
    const QDateTime created = doc.created.isValid() ? doc.created : QDateTime::currentDateTime();
    HPDF_SetInfoDateAttr(pdf, HPDF_INFO_CREATION_DATE, pdfDate(created));
}

bool endsWithTrailer(const char* path) {
    QFile written(QFile::decodeName(path));
    if (!written.open(QIODevice::ReadOnly) || written.size() < 6)
        return false;
    written.seek(std::max<qint64>(0, written.size() - 16));
    return written.readAll().trimmed().endsWith("%%EOF");
}

} // namespace

void writePdfThroughLibharu(const Document& doc, const QString& path, PageRange range,
                            PageProgress& progress) {
    LibharuPageStore store(path);
    PdfError error;
    PdfHandle pdf = newPdf(error);
    auto check = [&] { checkPdf(error); };
    HPDF_SetCompressionMode(pdf.get(), HPDF_COMP_ALL);
    // One list of pages holds at most 32,767 of them (a year of the report by
    // client has more): the pages go into a tree of lists of a thousand.
    HPDF_SetPagesConfiguration(pdf.get(), 1000);
    setProperties(pdf.get(), doc);
    check();

    PdfPageSink sink(doc, pdf.get(), store);
    for (int p = range.first; p <= range.last; ++p) {
        const bool painted = sink.paint(doc.page(p - 1));
        check();
        if (!painted)
            throw FileWriteError(QStringLiteral("a página %1 não pôde ser criada").arg(p));
        // A full disk stops the painting at once, not at the end of the document.
        throwIfFailed(store.error());
        progress.pageWritten();
    }
    writeHpdfOutline(pdf.get(), doc.outline, sink.pages(), range.first - 1);
    check();
    throwIfFailed(store.finish());
    errno = 0;
    const QByteArray name = QFile::encodeName(path);
    if (HPDF_SaveToFile(pdf.get(), name.constData()) != HPDF_OK || error.code != HPDF_OK) {
        // A full disk or a lost folder: the system's own words say it best.
        if (errno != 0 && error.code == HPDF_FILE_IO_ERROR)
            throwIfFailed(errno);
        check();
        throw FileWriteError(QStringLiteral("a gravação falhou"));
    }
    // The PDF library closes its file without asking whether the last of it
    // reached the disk: a full disk cuts the file short, and a cut file has
    // lost its trailer. A pipe cannot be read back; its writes fail loudly.
    if (QFileInfo(path).isFile() && !endsWithTrailer(name.constData()))
        throw FileWriteError(QStringLiteral("o arquivo ficou incompleto (disco cheio?)"));
}

} // namespace rpt
