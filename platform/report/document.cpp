#include "document.h"

#include <stdexcept>

namespace rpt {

void Page::add(Item item, QStringView text) {
    if (item.kind == ItemKind::Text) {
        item.data = quint32(pool_.size());
        item.length = quint16(std::min<qsizetype>(text.size(), 0xFFFF));
        pool_.append(text.left(item.length));
    }
    items_.push_back(item);
}

void Page::setText(std::size_t index, QStringView text) {
    Item& item = items_.at(index);
    item.data = quint32(pool_.size());
    item.length = quint16(std::min<qsizetype>(text.size(), 0xFFFF));
    pool_.append(text.left(item.length));
}

void Page::squeeze() {
    items_.shrink_to_fit();
    pool_.squeeze();
}

std::size_t Page::memoryUse() const {
    return items_.capacity() * sizeof(Item) + std::size_t(pool_.capacity()) * sizeof(QChar);
}

quint16 Document::styleIndex(const Style& style) {
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i] == style)
            return quint16(i);
    if (styles_.size() >= 0xFFFF)
        throw std::length_error("too many text styles in one report");
    styles_.push_back(style);
    return quint16(styles_.size() - 1);
}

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

std::size_t Document::memoryUse() const {
    std::size_t total = pages.capacity() * sizeof(Page);
    for (const Page& p : pages)
        total += p.memoryUse();
    return total;
}

} // namespace rpt
