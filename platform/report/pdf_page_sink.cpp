/*
 * Turns each page the walker places into PDF content operators, bound for either a streamed file
 * or libharu pages. paint resets the page state, walks the page, closes any open text object, then
 * hands the content to the streamed file, or writes it into the libharu page's stream before the
 * store takes the page. Each text style resolves to a Face on its first text and is cached.
 * WinAnsi text prints in standard fonts, and other text goes through embedded Liberation fonts in
 * libharu mode only. Colour, width and font operators are skipped when they match what the page
 * last set.
 */
#include "pdf_page_sink.h"

#include "file_beside.h"
#include "image_rows.h"
#include "libharu_page_store.h"
#include "page_layout.h"
#include "streamed_pdf.h"
#include "win_ansi.h"

#include <QFile>
#include <QFileInfo>

namespace rpt {

namespace {

// 25.4 mm to the inch at 72 points to the inch: 10 mm becomes about 28.35 pt.
constexpr double kPt = 72.0 / 25.4; // points per millimetre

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

// Matches on the lowered name: a name holding both serif and sans gives sans, one starting with
// times or holding serif gives serif, courier or mono gives mono, and anything else falls back to
// sans.
const Family& familyOf(const QString& name) {
    const QString n = name.toLower();
    if (n.startsWith(QLatin1String("times")) || n.contains(QLatin1String("serif")))
        return n.contains(QLatin1String("sans")) ? kSans : kSerif;
    if (n.startsWith(QLatin1String("courier")) || n.contains(QLatin1String("mono")))
        return kMono;
    return kSans;
}

// The family's row in the embedded font cache of three rows of four faces; any family other than
// the sans and serif constants lands in the mono row.
int familySlot(const Family* f) {
    return f == &kSans ? 0 : f == &kSerif ? 1 : 2;
}

// Tries two fixed folders in order and returns the first path that exists, or an empty string when
// neither holds the file.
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

} // namespace

// The font a text style prints in, chosen on the style's first text.
struct PdfPageSink::Face {
    // Null until face() has chosen this style's font.
    const Family* family = nullptr;
    // Index into the family's arrays: bold adds 1 and italic 2, so bold italic is 3.
    int face = 0;
    const char* standardName = nullptr;
    HPDF_Font standard = nullptr; // libharu's handle of it, when through libharu
    float size = 0;               // pt
};

// Streamed mode: pdf_ and store_ stay null, and faces_ starts with one unchosen Face per document
// style.
PdfPageSink::PdfPageSink(const Document& doc, StreamedPdf& streamed)
    : doc_(doc), walker_(doc), streamed_(&streamed), faces_(doc.styleCount()),
      height_(float(paperPoints(doc.paper).height())) {}

// libharu mode: streamed_ stays null, and that null is what each method tests to choose its path.
PdfPageSink::PdfPageSink(const Document& doc, HPDF_Doc pdf, LibharuPageStore& store)
    : doc_(doc), walker_(doc), pdf_(pdf), store_(&store), faces_(doc.styleCount()),
      height_(float(paperPoints(doc.paper).height())) {}

PdfPageSink::~PdfPageSink() = default;

float PdfPageSink::x(double mm) const {
    return float(mm * kPt);
}

// PDF's origin is bottom-left and the layout's top-left, so on a page 841.9 pt high, y(10) is
// about 813.5.
float PdfPageSink::y(double mm) const {
    return height_ - float(mm * kPt);
}

bool PdfPageSink::paint(const Page& page) {
    // In libharu mode a page is added and sized before anything is drawn on it, and kept in
    // pages_.
    if (!streamed_) {
        page_ = HPDF_AddPage(pdf_);
        if (!page_)
            return false;
        const QSizeF paper = paperPoints(doc_.paper);
        HPDF_Page_SetWidth(page_, float(paper.width()));
        HPDF_Page_SetHeight(page_, height_);
        pages_.push_back(page_);
    }
    // Resets the tracked state to a fresh page's: black fill and stroke, width 1 and no font, so
    // the first setting of each is written.
    content_.clear();
    inText_ = false;
    font_ = nullptr;
    fill_ = stroke_ = qRgb(0, 0, 0);
    lineWidth_ = 1;
    walker_.walk(page, *this);
    // A text object left open by the page's last text is closed here.
    graphics();
    if (streamed_) {
        streamed_->addPage(content_.take());
        return true;
    }
    // The operators go into the page's stream before the store takes the page.
    flush();
    store_->take(page_);
    return true;
}

// The operators written so far go into libharu's drawing of the page.
void PdfPageSink::flush() {
    const std::string& bytes = content_.bytes();
    if (!bytes.empty()) {
        // Appends the raw operators straight to the page's content stream instead of going through
        // libharu's drawing calls.
        const auto attr = static_cast<HPDF_PageAttr>(page_->attr);
        HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                          HPDF_UINT(bytes.size()));
    }
    // Cleared so that a later flush does not write the same operators again.
    content_.clear();
}

void PdfPageSink::graphics() {
    // Drawing operators cannot stand inside BT/ET, so every non-text drawing call comes here
    // first.
    if (inText_) {
        content_.op("ET\n");
        inText_ = false;
    }
}

void PdfPageSink::setFill(const QColor& c) {
    if (c.rgb() == fill_)
        return;
    fill_ = c.rgb();
    content_.rgb(c).op("rg\n");
}

void PdfPageSink::setStroke(const QColor& c, float width) {
    if (c.rgb() != stroke_) {
        stroke_ = c.rgb();
        content_.rgb(c).op("RG\n");
    }
    // A negative width leaves the line width alone: stroke passes -1 for a round pen, which sets
    // its own width inside q/Q.
    if (width >= 0 && width != lineWidth_) {
        lineWidth_ = width;
        content_.number(width).op("w\n");
    }
}

PdfPageSink::Face& PdfPageSink::face(const PlacedText& t) {
    // The style's first text fixes its Face, so later texts of the same style reuse it whatever
    // their font says.
    Face& f = faces_[t.style];
    if (f.family)
        return f;
    f.family = &familyOf(t.font.family);
    f.face = (t.font.bold ? 1 : 0) + (t.font.italic ? 2 : 0);
    f.standardName = f.family->standard[f.face];
    // The handle is fetched in libharu mode only, with WinAnsi encoding to match the bytes
    // appendWinAnsi produces.
    if (pdf_)
        f.standard = HPDF_GetFont(pdf_, f.standardName, "WinAnsiEncoding");
    f.size = float(t.font.size);
    return f;
}

HPDF_Font PdfPageSink::embeddedFont(const Face& f) {
    // One slot per family and face, such as serif bold italic at 1*4+3 = 7 of 12. A loaded font is
    // reused on every later page.
    HPDF_Font& font = embedded_[familySlot(f.family) * 4 + f.face];
    if (!font) {
        const QString path = embeddedFontFile(f.family->embedded[f.face]);
        if (path.isEmpty())
            throw FileWriteError(QStringLiteral("a fonte %1 não está instalada")
                                     .arg(QLatin1String(f.family->embedded[f.face])));
        const char* name =
            HPDF_LoadTTFontFromFile(pdf_, QFile::encodeName(path).constData(), HPDF_TRUE);
        font = name ? HPDF_GetFont(pdf_, name, "UTF-8") : nullptr;
        if (!font)
            throw FileWriteError(QStringLiteral("não foi possível carregar a fonte %1").arg(path));
    }
    return font;
}

std::string_view PdfPageSink::fontName(const Face& f) {
    // The streamed file names fonts itself, while libharu gives the name the page's resources use
    // for the font.
    if (streamed_)
        return streamed_->fontName(f.standardName);
    return HPDF_Page_GetLocalFontName(page_, f.standard);
}

void PdfPageSink::text(const PlacedText& t) {
    Face& f = face(t);
    bytes_.clear();
    // When the text cannot be converted to WinAnsi, it takes the embedded font path instead.
    if (!appendWinAnsi(t.text, bytes_)) {
        embeddedText(t, f);
        return;
    }
    // Consecutive texts share one BT/ET pair, which graphics() closes before the next drawing.
    if (!inText_) {
        content_.op("BT\n");
        inText_ = true;
    }
    // font_ holds a pointer to one of the families' constant names, so pointer equality means the
    // same font.
    if (f.standardName != font_ || f.size != fontSize_) {
        content_.name(fontName(f)).number(f.size).op("Tf\n");
        font_ = f.standardName;
        fontSize_ = f.size;
    }
    setFill(t.color);
    // A translation-only text matrix places each text at its own origin, independent of the
    // previous text's position.
    content_.op("1 0 0 1 ").number(x(t.origin.x())).number(y(t.origin.y())).op("Tm ");
    content_.string(bytes_).op("Tj\n");
}

// A text with characters outside WinAnsi: libharu encodes it for the
// embedded font, through its own calls on a text object of its own.
void PdfPageSink::embeddedText(const PlacedText& t, const Face& f) {
    // A streamed page cannot embed fonts, so this exception sends the document through libharu.
    if (streamed_)
        throw NeedsEmbeddedFont{};
    // Closes the open text object and flushes the pending operators first, so that libharu's own
    // operators follow them in the page stream.
    graphics();
    flush();
    HPDF_Font font = embeddedFont(f);
    bytes_ = t.text.toUtf8().toStdString();
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font, f.size);
    HPDF_Page_SetRGBFill(page_, float(t.color.redF()), float(t.color.greenF()),
                         float(t.color.blueF()));
    HPDF_Page_TextOut(page_, x(t.origin.x()), y(t.origin.y()), bytes_.c_str());
    HPDF_Page_EndText(page_);
    // What libharu set is what the page now has.
    font_ = nullptr;
    // The next standard text rewrites Tf because font_ is reset. A following fill of the same
    // colour is skipped.
    fill_ = t.color.rgb();
}

void PdfPageSink::stroke(std::span<const QPointF> points, const Stroke& pen) {
    graphics();
    // A round pen is the exception: it is set and dropped around its path.
    setStroke(pen.color, pen.round ? -1 : x(pen.width));
    if (pen.round)
        content_.op("q 1 J 1 j ").number(x(pen.width)).op("w ");
    // The first point moves to its position with m, and each later point adds a line with l.
    const char* op = "m ";
    for (const QPointF& p : points) {
        content_.number(x(p.x())).number(y(p.y())).op(op);
        op = "l ";
    }
    content_.op(pen.round ? "S Q\n" : "S\n");
}

void PdfPageSink::rect(const QRectF& r, const QColor& fill, const Stroke* pen) {
    graphics();
    if (fill.isValid())
        setFill(fill);
    if (pen)
        setStroke(pen->color, x(pen->width));
    // re takes the lower-left corner and the size, so the rectangle's bottom edge is flipped
    // through y(). Width and height only scale.
    content_.number(x(r.left())).number(y(r.bottom())).number(x(r.width())).number(x(r.height()));
    // Fill and pen use B (fill, then stroke), fill alone uses f, and the remaining case uses S.
    content_.op(fill.isValid() && pen ? "re B\n" : fill.isValid() ? "re f\n" : "re S\n");
}

void PdfPageSink::image(const QRectF& r, quint16 index, const QImage& src) {
    graphics();
    // cm maps the image's unit square onto the rectangle, and q/Q keep that matrix from reaching
    // later drawing.
    content_.op("q ").number(x(r.width())).op("0 0 ").number(x(r.height()));
    content_.number(x(r.left())).number(y(r.bottom())).op("cm ");
    content_.name(imageName(index, src)).op("Do Q\n");
}

std::string_view PdfPageSink::imageName(quint16 index, const QImage& src) {
    if (streamed_)
        return streamed_->imageName(index, src);
    // Images are cached by index, so each picture is loaded into libharu once for the whole
    // document.
    if (images_.size() <= index)
        images_.resize(index + 1, nullptr);
    if (!images_[index])
        images_[index] = load(src);
    return HPDF_Page_GetXObjectName(page_, images_[index]);
}

// Any picture (PNG, JPEG, the host's BMP) goes in as its pixels, compressed
// with the rest; transparency becomes a soft mask.
HPDF_Image PdfPageSink::load(const QImage& src) {
    // Converted to 24-bit RGB; packedRows is given the bytes per pixel, 3 here and 1 for the mask.
    const QImage rgb = src.convertToFormat(QImage::Format_RGB888);
    const QByteArray pixels = packedRows(rgb, 3);
    HPDF_Image img =
        HPDF_LoadRawImageFromMem(pdf_, reinterpret_cast<const HPDF_BYTE*>(pixels.constData()),
                                 rgb.width(), rgb.height(), HPDF_CS_DEVICE_RGB, 8);
    // Alpha goes in as an 8-bit grey image of the same size, attached as a soft mask. If libharu
    // refuses the mask, the image stays opaque.
    if (img && src.hasAlphaChannel()) {
        const QImage alpha = src.convertToFormat(QImage::Format_Alpha8);
        const QByteArray mask = packedRows(alpha, 1);
        HPDF_Image smask =
            HPDF_LoadRawImageFromMem(pdf_, reinterpret_cast<const HPDF_BYTE*>(mask.constData()),
                                     alpha.width(), alpha.height(), HPDF_CS_DEVICE_GRAY, 8);
        if (smask)
            HPDF_Image_AddSMask(img, smask);
    }
    // Only a refused colour image is an error; a refused mask is not.
    if (!img)
        throw FileWriteError(QStringLiteral("imagem recusada"));
    return img;
}

} // namespace rpt
