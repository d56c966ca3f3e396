#include "pdf_file.h"

#include "file_beside.h"
#include "fonts.h"
#include "hpdf_outline.h"
#include "image_rows.h"
#include "libharu_page_store.h"
#include "page_layout.h"
#include "pdf_content.h"
#include "streamed_pdf.h"
#include "win_ansi.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <hpdf.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace rpt {

namespace {

constexpr double kPt = 72.0 / 25.4; // points per millimetre
// Font metrics are read at the resolution the layouts are measured at.
constexpr double kMeasureDpi = 720.0;

// --- libharu handles -------------------------------------------------------------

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

// --- fonts -----------------------------------------------------------------------

// The faces of a family, in the order regular, bold, italic, bold italic: the
// standard PDF font and the Liberation file of the same metrics.
struct Family {
    const char* standard[4];
    const char* embedded[4];
};

constexpr Family kSans{
    {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
    {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
     "LiberationSans-BoldItalic.ttf"}};
constexpr Family kSerif{{"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
                        {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                         "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"}};
constexpr Family kMono{{"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
                       {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                        "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"}};

const Family& familyOf(const QString& name) {
    const QString n = name.toLower();
    if (n.startsWith(QLatin1String("times")) || n.contains(QLatin1String("serif")))
        return n.contains(QLatin1String("sans")) ? kSans : kSerif;
    if (n.startsWith(QLatin1String("courier")) || n.contains(QLatin1String("mono")))
        return kMono;
    return kSans;
}

QString embeddedFontFile(const char* file) {
    static const char* const folders[] = {"/usr/share/fonts/truetype/liberation/",
                                          "/usr/share/fonts/truetype/liberation2/"};
    for (const char* folder : folders) {
        const QString path = QString::fromLatin1(folder) + QLatin1String(file);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// What a text style needs on the page, made when the style is first printed.
struct TextFace {
    const Family* family = nullptr;
    int face = 0;
    HPDF_Font standard = nullptr;
    float size = 0;                                // pt
    float ascent = 0;                              // pt, from the top of the line to the baseline
    float underlineOffset = 0, underlineWidth = 0; // pt below the baseline; 0: none
    QColor color;
};

// --- painting --------------------------------------------------------------------

// A text the standard fonts cannot print met while a page is streamed: the
// document goes through libharu, which embeds a font for it.
struct NeedsEmbeddedFont {};

QSizeF paperPoints(const Document& doc) {
    return pageLayoutFor(doc.paper).fullRect(QPageLayout::Point).size();
}

// Paints pages either into libharu's document (`store` set) or, when every
// text prints in a standard font, straight into a streamed file (`streamed`
// set). libharu's document gives the standard fonts' widths in both.
class PdfPagePainter {
public:
    PdfPagePainter(const Document& doc, HPDF_Doc pdf, LibharuPageStore* store,
                   StreamedPdf* streamed)
        : doc_(doc), pdf_(pdf), store_(store), streamed_(streamed),
          faces_(doc.styleCount()), embedded_{} {
        const QSizeF paper = paperPoints(doc);
        width_ = float(paper.width());
        height_ = float(paper.height());
    }

    // libharu's pages painted so far.
    const std::vector<HPDF_Page>& pages() const { return pages_; }

    // False when libharu could not add the page; its error says why.
    bool paint(const Page& page) {
        if (!streamed_) {
            page_ = HPDF_AddPage(pdf_);
            if (!page_)
                return false;
            HPDF_Page_SetWidth(page_, width_);
            HPDF_Page_SetHeight(page_, height_);
            pages_.push_back(page_);
        }
        content_.clear();
        inText_ = false;
        font_ = nullptr;
        fill_ = stroke_ = qRgb(0, 0, 0);
        lineWidth_ = 1;
        for (const Item& item : page.items()) {
            switch (item.kind) {
            case ItemKind::Text:
                text(page, item);
                break;
            case ItemKind::Line:
                graphics();
                line(item);
                break;
            case ItemKind::Rect:
                graphics();
                rect(item);
                break;
            case ItemKind::Image:
                graphics();
                image(item);
                break;
            case ItemKind::CheckBox:
                graphics();
                checkBox(item);
                break;
            }
        }
        graphics();
        if (streamed_) {
            streamed_->addPage(content_.take());
            return true;
        }
        flush();
        store_->take(page_);
        return true;
    }

private:
    float x(double mm) const { return float(mm * kPt); }
    float y(double mm) const { return height_ - float(mm * kPt); }

    // The operators written so far go into libharu's drawing of the page.
    void flush() {
        const std::string& bytes = content_.bytes();
        if (!bytes.empty()) {
            const auto attr = static_cast<HPDF_PageAttr>(page_->attr);
            HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                              HPDF_UINT(bytes.size()));
        }
        content_.clear();
    }

    void graphics() {
        if (inText_) {
            content_.op("ET\n");
            inText_ = false;
        }
    }

    void setFill(const QColor& c) {
        if (c.rgb() == fill_)
            return;
        fill_ = c.rgb();
        content_.rgb(c).op("rg\n");
    }

    void setStroke(const QColor& c, float width) {
        if (c.rgb() != stroke_) {
            stroke_ = c.rgb();
            content_.rgb(c).op("RG\n");
        }
        if (width != lineWidth_) {
            lineWidth_ = width;
            content_.number(width).op("w\n");
        }
    }

    TextFace& face(quint16 style) {
        TextFace& f = faces_[style];
        if (f.family)
            return f;
        const FontSpec& spec = doc_.style(style).font;
        f.family = &familyOf(spec.family);
        f.face = (spec.bold ? 1 : 0) + (spec.italic ? 2 : 0);
        f.standard = HPDF_GetFont(pdf_, f.family->standard[f.face], "WinAnsiEncoding");
        f.size = float(spec.size);
        f.color = spec.color.isValid() ? spec.color : QColor(Qt::black);
        // The line's top and the underline come from the same metrics the
        // layouts are measured with.
        QFont qf = qfontFor(spec);
        qf.setPixelSize(qMax(1, qRound(spec.size * kMeasureDpi / 72.0)));
        const QFontMetricsF m(qf);
        const double toPt = 72.0 / kMeasureDpi;
        f.ascent = float(m.ascent() * toPt);
        if (spec.underline) {
            f.underlineOffset = float(m.underlinePos() * toPt);
            f.underlineWidth = float(std::max(0.5, m.lineWidth() * toPt));
        }
        return f;
    }

    // Widths of the standard font's characters, in thousandths of the size,
    // read once from libharu: they add up as its own measuring adds them.
    const std::array<HPDF_UINT, 256>& widths(HPDF_Font font) {
        auto [it, added] = widths_.try_emplace(font);
        if (added) {
            for (int c = 0; c < 256; ++c) {
                const HPDF_BYTE byte = HPDF_BYTE(c);
                it->second[std::size_t(c)] =
                    c == 0 ? 0 : HPDF_UINT(HPDF_Font_TextWidth(font, &byte, 1).width);
            }
        }
        return it->second;
    }

    HPDF_Font embeddedFont(const TextFace& f) {
        const int slot = familySlot(f.family) * 4 + f.face;
        if (!embedded_[slot]) {
            const QString path = embeddedFontFile(f.family->embedded[f.face]);
            if (path.isEmpty())
                throw FileWriteError(QStringLiteral("a fonte %1 não está instalada")
                                         .arg(QLatin1String(f.family->embedded[f.face])));
            const char* name =
                HPDF_LoadTTFontFromFile(pdf_, QFile::encodeName(path).constData(), HPDF_TRUE);
            embedded_[slot] = name ? HPDF_GetFont(pdf_, name, "UTF-8") : nullptr;
            if (!embedded_[slot])
                throw FileWriteError(
                    QStringLiteral("não foi possível carregar a fonte %1").arg(path));
        }
        return embedded_[slot];
    }

    static int familySlot(const Family* f) { return f == &kSans ? 0 : f == &kSerif ? 1 : 2; }

    // Where a text of `width` points starts in its cell.
    float left(const Item& item, float width) const {
        const int align = item.flags & AlignMask;
        if (align == AlignRight)
            return x(item.x + item.w) - width;
        if (align == AlignCenter)
            return x(item.x) + (x(item.w) - width) / 2;
        return x(item.x);
    }

    std::string_view fontName(const TextFace& f) {
        if (streamed_)
            return streamed_->fontName(f.family->standard[f.face]);
        return HPDF_Page_GetLocalFontName(page_, f.standard);
    }

    void text(const Page& page, const Item& item) {
        const QStringView s = page.text(item);
        if (s.isEmpty())
            return;
        TextFace& f = face(item.style);
        if (f.size <= 0)
            return;
        bytes_.clear();
        if (!appendWinAnsi(s, bytes_)) {
            embeddedText(s, item, f);
            return;
        }
        float width = 0;
        if ((item.flags & AlignMask) != AlignLeft || f.underlineWidth > 0) {
            const auto& w = widths(f.standard);
            HPDF_UINT units = 0;
            for (const char c : bytes_)
                units += w[static_cast<unsigned char>(c)];
            width = float(units) * f.size / 1000;
        }
        if (!inText_) {
            content_.op("BT\n");
            inText_ = true;
        }
        if (f.standard != font_ || f.size != fontSize_) {
            content_.name(fontName(f)).number(f.size).op("Tf\n");
            font_ = f.standard;
            fontSize_ = f.size;
        }
        setFill(f.color);
        const float start = left(item, width);
        const float baseline = y(item.y) - f.ascent;
        content_.op("1 0 0 1 ").number(start).number(baseline).op("Tm ");
        content_.string(bytes_).op("Tj\n");
        underline(f, start, baseline, width);
    }

    // A text with characters outside WinAnsi: libharu encodes it for the
    // embedded font, through its own calls on a text object of its own.
    void embeddedText(QStringView s, const Item& item, const TextFace& f) {
        if (streamed_)
            throw NeedsEmbeddedFont{};
        graphics();
        flush();
        HPDF_Font font = embeddedFont(f);
        bytes_ = s.toUtf8().toStdString();
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, font, f.size);
        HPDF_Page_SetRGBFill(page_, float(f.color.redF()), float(f.color.greenF()),
                             float(f.color.blueF()));
        const bool measure = (item.flags & AlignMask) != AlignLeft || f.underlineWidth > 0;
        const float width = measure ? HPDF_Page_TextWidth(page_, bytes_.c_str()) : 0;
        const float start = left(item, width);
        const float baseline = y(item.y) - f.ascent;
        HPDF_Page_TextOut(page_, start, baseline, bytes_.c_str());
        HPDF_Page_EndText(page_);
        // What libharu set is what the page now has.
        font_ = nullptr;
        fill_ = f.color.rgb();
        underline(f, start, baseline, width);
    }

    void underline(const TextFace& f, float start, float baseline, float width) {
        if (f.underlineWidth <= 0)
            return;
        graphics();
        setStroke(f.color, f.underlineWidth);
        content_.number(start).number(baseline - f.underlineOffset).op("m ");
        content_.number(start + width).number(baseline - f.underlineOffset).op("l S\n");
    }

    void line(const Item& item) {
        const Style& st = doc_.style(item.style);
        setStroke(st.pen, float(std::max(0.0f, st.penWidth) * kPt));
        content_.number(x(item.x)).number(y(item.y)).op("m ");
        content_.number(x(item.x + item.w)).number(y(item.y + item.h)).op("l S\n");
    }

    void rect(const Item& item) {
        const Style& st = doc_.style(item.style);
        const bool fill = st.fill.isValid();
        const bool stroke = st.penWidth > 0 && st.pen.isValid();
        if (!fill && !stroke)
            return;
        if (fill)
            setFill(st.fill);
        if (stroke)
            setStroke(st.pen, float(st.penWidth * kPt));
        content_.number(x(item.x)).number(y(item.y + item.h)).number(x(item.w)).number(x(item.h));
        content_.op(fill && stroke ? "re B\n" : fill ? "re f\n" : "re S\n");
    }

    void checkBox(const Item& item) {
        const Style& st = doc_.style(item.style);
        const double side = std::min(item.w, item.h);
        setStroke(Qt::black, float(std::max(0.0f, st.penWidth) * kPt));
        content_.number(x(item.x)).number(y(item.y + side)).number(x(side)).number(x(side));
        content_.op("re S\n");
        if (!(item.flags & Checked))
            return;
        // The tick's own pen is saved and restored around it.
        content_.op("q 1 J 1 j ").number(x(side * 0.14)).op("w ");
        content_.number(x(item.x + side * 0.2)).number(y(item.y + side * 0.5)).op("m ");
        content_.number(x(item.x + side * 0.42)).number(y(item.y + side * 0.75)).op("l ");
        content_.number(x(item.x + side * 0.8)).number(y(item.y + side * 0.22)).op("l S Q\n");
    }

    void image(const Item& item) {
        const quint16 index = quint16(item.data);
        const QImage& src = doc_.image(index);
        if (src.isNull())
            return;
        QRectF dest(item.x, item.y, item.w, item.h);
        if (item.flags & KeepAspect) {
            QSizeF s = src.size();
            s.scale(dest.size(), Qt::KeepAspectRatio);
            dest = QRectF(dest.left() + (dest.width() - s.width()) / 2,
                          dest.top() + (dest.height() - s.height()) / 2, s.width(), s.height());
        }
        content_.op("q ").number(x(dest.width())).op("0 0 ").number(x(dest.height()));
        content_.number(x(dest.left())).number(y(dest.bottom())).op("cm ");
        content_.name(imageName(index, src)).op("Do Q\n");
    }

    std::string_view imageName(quint16 index, const QImage& src) {
        if (streamed_)
            return streamed_->imageName(index, src);
        if (images_.size() <= index)
            images_.resize(index + 1, nullptr);
        if (!images_[index])
            images_[index] = load(src);
        return HPDF_Page_GetXObjectName(page_, images_[index]);
    }

    // Any picture (PNG, JPEG, the host's BMP) goes in as its pixels, compressed
    // with the rest; transparency becomes a soft mask.
    HPDF_Image load(const QImage& src) {
        const QImage rgb = src.convertToFormat(QImage::Format_RGB888);
        const QByteArray pixels = packedRows(rgb, 3);
        HPDF_Image img =
            HPDF_LoadRawImageFromMem(pdf_, reinterpret_cast<const HPDF_BYTE*>(pixels.constData()),
                                     rgb.width(), rgb.height(), HPDF_CS_DEVICE_RGB, 8);
        if (img && src.hasAlphaChannel()) {
            const QImage alpha = src.convertToFormat(QImage::Format_Alpha8);
            const QByteArray mask = packedRows(alpha, 1);
            HPDF_Image smask =
                HPDF_LoadRawImageFromMem(pdf_, reinterpret_cast<const HPDF_BYTE*>(mask.constData()),
                                         alpha.width(), alpha.height(), HPDF_CS_DEVICE_GRAY, 8);
            if (smask)
                HPDF_Image_AddSMask(img, smask);
        }
        if (!img)
            throw FileWriteError(QStringLiteral("imagem recusada"));
        return img;
    }

    const Document& doc_;
    HPDF_Doc pdf_;
    LibharuPageStore* store_;
    StreamedPdf* streamed_;
    std::vector<HPDF_Page> pages_;
    std::vector<TextFace> faces_;
    std::vector<HPDF_Image> images_;
    HPDF_Font embedded_[12];
    float width_ = 0, height_ = 0;
    std::string bytes_;
    PdfContent content_; // the page's drawing, before it goes to libharu
    std::unordered_map<HPDF_Font, std::array<HPDF_UINT, 256>> widths_;

    // Page state, so that nothing is set twice in a row.
    HPDF_Page page_ = nullptr;
    bool inText_ = false;
    HPDF_Font font_ = nullptr;
    float fontSize_ = 0;
    QRgb fill_ = 0, stroke_ = 0;
    float lineWidth_ = 1;
};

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

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The writing was cancelled from the progress callback.
struct Cancelled {};

// Tells the caller of each page written; throws Cancelled when it says stop.
class PageProgress {
public:
    PageProgress(const ProgressFn& progress, int pages) : progress_(progress) {
        state_.writing = true;
        state_.pages = pages;
    }
    void pageWritten() {
        ++state_.page;
        if (progress_ && !progress_(state_))
            throw Cancelled{};
    }

private:
    const ProgressFn& progress_;
    Progress state_;
};

void throwIfFailed(int error) {
    if (error != 0)
        throw FileWriteError(systemError(error));
}

// The usual document: pages written to the file as they are painted.
void writeStreamed(const Document& doc, const QString& path, PageRange range,
                   PageProgress& progress) {
    Descriptor out{::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (out.fd < 0)
        throwIfFailed(errno);
    PdfError error;
    PdfHandle fonts = newPdf(error); // the standard fonts' widths
    const QSizeF paper = paperPoints(doc);
    StreamedPdf pdf(out.fd, range.last - range.first + 1, float(paper.width()),
                    float(paper.height()));
    PdfPagePainter painter(doc, fonts.get(), nullptr, &pdf);
    for (int p = range.first; p <= range.last; ++p) {
        painter.paint(doc.page(p - 1));
        checkPdf(error);
        throwIfFailed(pdf.error());
        progress.pageWritten();
    }
    throwIfFailed(pdf.finish(doc, range.first - 1));
    const int fd = std::exchange(out.fd, -1);
    if (::close(fd) != 0) // a full disk can show only here
        throwIfFailed(errno);
}

// A document with a text outside the standard fonts' characters: libharu
// embeds a font for it and keeps the document until it saves it whole.
void writeThroughLibharu(const Document& doc, const QString& path, PageRange range,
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

    PdfPagePainter painter(doc, pdf.get(), &store, nullptr);
    for (int p = range.first; p <= range.last; ++p) {
        const bool painted = painter.paint(doc.page(p - 1));
        check();
        if (!painted)
            throw FileWriteError(QStringLiteral("a página %1 não pôde ser criada").arg(p));
        // A full disk stops the painting at once, not at the end of the document.
        throwIfFailed(store.error());
        progress.pageWritten();
    }
    writeHpdfOutline(pdf.get(), doc.outline, painter.pages(), range.first - 1);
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
                writeStreamed(doc, path, range, pages);
            } catch (const NeedsEmbeddedFont&) {
                PageProgress again(progress, range.last - range.first + 1);
                writeThroughLibharu(doc, path, range, again);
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
