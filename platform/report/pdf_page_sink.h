#pragma once
// PdfPageSink: our PDF's drawing of a page, as the page walker places it. A
// page goes either straight into a streamed file, when every text prints in a
// standard font, or into libharu's document, which embeds a font for the
// texts the standard fonts cannot print.
#include "document.h"
#include "page_walker.h"
#include "pdf_content.h"

#include <hpdf.h>
#include <string>
#include <string_view>
#include <vector>

namespace rpt {

class LibharuPageStore;
class StreamedPdf;

// A text the standard fonts cannot print met while a page is streamed: the
// document goes through libharu, which embeds a font for it.
struct NeedsEmbeddedFont {};

class PdfPageSink final : public PageSink {
public:
    // Pages go to the streamed file.
    PdfPageSink(const Document& doc, StreamedPdf& streamed);
    // Pages are added to libharu's document and handed to its store.
    PdfPageSink(const Document& doc, HPDF_Doc pdf, LibharuPageStore& store);
    ~PdfPageSink() override;

    // False when libharu could not add the page; its error says why. Throws
    // NeedsEmbeddedFont on a streamed page with a text outside WinAnsi.
    bool paint(const Page& page);
    // libharu's pages painted so far.
    const std::vector<HPDF_Page>& pages() const { return pages_; }

    void text(const PlacedText& text) override;
    void stroke(std::span<const QPointF> points, const Stroke& pen) override;
    void rect(const QRectF& rect, const QColor& fill, const Stroke* pen) override;
    void image(const QRectF& rect, quint16 index, const QImage& image) override;

private:
    struct Face;
    Face& face(const PlacedText& text);
    HPDF_Font embeddedFont(const Face& f);
    std::string_view fontName(const Face& f);
    std::string_view imageName(quint16 index, const QImage& src);
    HPDF_Image load(const QImage& src);
    void embeddedText(const PlacedText& text, const Face& f);
    void flush();
    void graphics();
    void setFill(const QColor& c);
    void setStroke(const QColor& c, float width);
    float x(double mm) const;
    float y(double mm) const;

    const Document& doc_;
    PageWalker walker_;
    HPDF_Doc pdf_ = nullptr;
    LibharuPageStore* store_ = nullptr;
    StreamedPdf* streamed_ = nullptr;
    std::vector<HPDF_Page> pages_;
    std::vector<Face> faces_;
    std::vector<HPDF_Image> images_;
    HPDF_Font embedded_[12]{};
    float height_ = 0;
    std::string bytes_;
    PdfContent content_; // the page's drawing, before it goes to libharu

    // Page state, so that nothing is set twice in a row.
    HPDF_Page page_ = nullptr;
    bool inText_ = false;
    const char* font_ = nullptr; // the standard font's name
    float fontSize_ = 0;
    QRgb fill_ = 0, stroke_ = 0;
    float lineWidth_ = 1;
};

} // namespace rpt
