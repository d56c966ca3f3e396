#pragma once
// Document: the generated pages as display lists in millimetres. Generated once,
// painted many times (screen, thumbnails, printer, PDF, text listing). Items are
// small fixed-size records; each page keeps its texts in one pooled string. A
// finished page is kept packed (page_pack.h), so a month of the sales report,
// some ten thousand pages, stays within a few tens of megabytes.
#include "font_style.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <map>
#include <memory>
#include <vector>

namespace rpt {

enum class ItemKind : quint8 { Text, Line, Rect, Image, CheckBox };

enum ItemFlag : quint8 {
    AlignLeft = 0,
    AlignCenter = 1,
    AlignRight = 2,
    AlignMask = 3,
    Checked = 4,    // check box
    KeepAspect = 8, // image
};

struct Item {
    float x, y, w, h; // mm from the paper's top-left corner; a line runs (x,y)→(x+w,y+h)
    quint32 data;     // text: offset in the page's pool; image: image index
    quint16 length;   // text length
    ItemKind kind;
    quint8 flags;
    quint16 style;  // Document::styles()
    quint16 source; // Document::sourceName(): the component that printed it
};

// Pen, fill and font of items; shared by every item that looks alike.
struct Style {
    FontSpec font;
    QColor pen = Qt::black;
    QColor fill;        // invalid: none
    float penWidth = 0; // mm; 0: no pen
    bool operator==(const Style&) const = default;
};

class PagePacker;

class Page {
public:
    const std::vector<Item>& items() const { return items_; }
    QStringView text(const Item& item) const {
        return QStringView(pool_).mid(item.data, item.length);
    }
    void add(Item item, QStringView text = {});
    void setText(std::size_t index, QStringView text); // rewrites a text (page counts)
    void reserve(std::size_t items, qsizetype textChars = 0) {
        items_.reserve(items);
        pool_.reserve(textChars);
    }
    qsizetype textChars() const { return pool_.size(); }

private:
    friend class PagePacker;
    friend Page unpackPage(QByteArrayView packed);

    std::vector<Item> items_;
    QString pool_;
};

struct OutlineNode {
    QString text;
    int page = 0; // zero-based
    std::vector<OutlineNode> children;
};

class Document {
public:
    Document();
    ~Document();

    QString title;
    QString author;         // the user, in the properties of a PDF file
    QString subject;        // the companies
    QString keywords;       // where the data came from
    QDateTime created;      // the report's printing date; invalid: when written
    QSizeF paper{297, 210}; // mm
    std::vector<OutlineNode> outline;
    bool complete = false; // false when generation was cancelled
    bool showOutline = false;
    bool showThumbnails = true;

    int pageCount() const { return int(pages_.size()); }
    // Appends a finished page (packed at once) and returns its index.
    int addPage(const Page& page);
    // A copy of a page, unpacked; painters take one page at a time.
    Page page(int index) const;
    // Rewrites a text of a finished page (page counts, known only at the end).
    void setPageText(int page, std::size_t item, const QString& text);

    quint16 styleIndex(const Style& style);
    const Style& style(quint16 index) const { return styles_[index]; }
    int styleCount() const { return int(styles_.size()); }

    quint16 imageIndex(const QImage& image); // the same picture is kept once
    const QImage& image(quint16 index) const { return images_[index]; }

    quint16 sourceIndex(const QString& name);
    const QString& sourceName(quint16 index) const { return sources_[index]; }

    std::size_t memoryUse() const;

private:
    std::unique_ptr<PagePacker> packer_;
    std::vector<QByteArray> pages_;
    std::map<std::pair<int, std::size_t>, QString> pageTexts_; // (page, item) → text
    std::vector<Style> styles_;
    std::vector<QImage> images_;
    QHash<qint64, quint16> imageKeys_;
    std::vector<QString> sources_;
    QHash<QString, quint16> sourceKeys_;
};

} // namespace rpt
