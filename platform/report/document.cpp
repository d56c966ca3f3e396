/*
 * Builds the document's pages item by item. addPage packs each page with PagePacker, and page()
 * unpacks a copy on every read. Texts rewritten after packing live in pageTexts_, keyed by page
 * and item, and page() lays them over the unpacked copy. Styles, images and source names are
 * interned into shared tables and referenced by 16-bit indexes.
 */
#include "document.h"

#include "page_pack.h"

#include <stdexcept>

namespace rpt {

void Page::add(Item item, QStringView text) {
    // A text is truncated to 65535 characters; its offset is the pool size before the append.
    // Other item kinds keep their own data.
    if (item.kind == ItemKind::Text) {
        item.data = quint32(pool_.size());
        item.length = quint16(std::min<qsizetype>(text.size(), 0xFFFF));
        pool_.append(text.left(item.length));
    }
    items_.push_back(item);
}

// The new text is appended and the old one stays in the pool, no longer referenced; at() throws
// for an index past the items.
void Page::setText(std::size_t index, QStringView text) {
    Item& item = items_.at(index);
    item.data = quint32(pool_.size());
    item.length = quint16(std::min<qsizetype>(text.size(), 0xFFFF));
    pool_.append(text.left(item.length));
}

Document::Document() : packer_(std::make_unique<PagePacker>()) {}

Document::~Document() = default;

int Document::addPage(const Page& page) {
    pages_.push_back(packer_->pack(page));
    return int(pages_.size()) - 1;
}

// Map order keeps a page's rewrites together, so the scan starts at (index, 0) and stops at the
// next page.
Page Document::page(int index) const {
    Page page = unpackPage(pages_.at(std::size_t(index)));
    for (auto it = pageTexts_.lower_bound({index, 0});
         it != pageTexts_.end() && it->first.first == index; ++it)
        page.setText(it->first.second, it->second);
    return page;
}

// Only the page is checked here; a bad item index throws later, when page() applies it.
void Document::setPageText(int page, std::size_t item, const QString& text) {
    if (page < 0 || std::size_t(page) >= pages_.size())
        throw std::out_of_range("no such page");
    pageTexts_[{page, item}] = text;
}

// Linear search by equality; at most 65535 styles.
quint16 Document::styleIndex(const Style& style) {
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i] == style)
            return quint16(i);
    if (styles_.size() >= 0xFFFF)
        throw std::length_error("too many text styles in one report");
    styles_.push_back(style);
    return quint16(styles_.size() - 1);
}

// Images sharing a cache key are stored once.
quint16 Document::imageIndex(const QImage& image) {
    const auto it = imageKeys_.constFind(image.cacheKey());
    if (it != imageKeys_.cend())
        return *it;
    images_.push_back(image);
    const auto index = quint16(images_.size() - 1);
    imageKeys_.insert(image.cacheKey(), index);
    return index;
}

quint16 Document::sourceIndex(const QString& name) {
    const auto it = sourceKeys_.constFind(name);
    if (it != sourceKeys_.cend())
        return *it;
    sources_.push_back(name);
    const auto index = quint16(sources_.size() - 1);
    sourceKeys_.insert(name, index);
    return index;
}

// An estimate counting only packed pages and rewritten texts; the 32 bytes stand for each map
// node's overhead.
std::size_t Document::memoryUse() const {
    std::size_t total = pages_.capacity() * sizeof(QByteArray);
    for (const QByteArray& p : pages_)
        total += std::size_t(p.capacity());
    for (const auto& [where, text] : pageTexts_)
        total += sizeof(where) + sizeof(text) + std::size_t(text.capacity()) * sizeof(QChar) + 32;
    return total;
}

} // namespace rpt
