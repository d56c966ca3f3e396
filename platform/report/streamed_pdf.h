#pragma once
// The PDF file of a report whose texts all print in the standard fonts,
// written as its pages are painted: each page's drawing goes to the file, and
// what is kept is the page's object number. The rest of the document (fonts,
// pictures, the page tree, bookmarks, properties) is small and written at the
// end. A document of thousands of pages then costs little more memory than
// its packed pages.
//
// The pages share one resource dictionary, with every font and picture any of
// them uses, and hang from a tree of lists of a thousand.
#include "document.h"
#include "pdf_object_file.h"

#include <QImage>
#include <string>
#include <string_view>
#include <vector>

namespace rpt {

class StreamedPdf {
public:
    // `pageCount` pages of `width` × `height` points will follow.
    StreamedPdf(int fd, int pageCount, float width, float height);

    // The name a page's drawing calls a standard font or a picture by; the
    // picture is written on its first use.
    std::string_view fontName(const char* baseFont);
    std::string_view imageName(quint16 index, const QImage& image);
    // The next page's finished drawing.
    void addPage(std::string drawing);
    // 0, or the errno of a failed write.
    int error() { return file_.error(); }
    // The document's properties and bookmarks (`firstPage` is the document
    // page the first page added shows), the page tree and the trailer.
    // 0, or the errno of a failed write.
    int finish(const Document& doc, int firstPage);

private:
    void writeImage(int number, const QImage& image);
    void writeOutline(const Document& doc, int firstPage);
    int writeEntries(const std::vector<OutlineNode>& nodes, int parent, int firstPage,
                     int& firstEntry, int& lastEntry);
    void writePageTree();
    void writeResources();

    PdfObjectFile file_;
    int catalog_, info_, pagesRoot_, resources_;
    int outline_ = 0;
    std::vector<int> nodes_; // the tree's lists, when one would hold too many
    std::vector<int> pages_; // object numbers of the pages added
    std::string mediaBox_;
    struct Named {
        std::string key; // a font's base name; a picture's index
        std::string name;
        int number;
    };
    std::vector<Named> fonts_, images_;
};

} // namespace rpt
