/*
 * Packs a Page into one zstd frame and unpacks it again. The frame holds a Header with the item
 * and pool counts, then each Item member as a column over all items, then the pool's QChars.
 * forEachColumn fixes the column order, so pack and unpackPage must walk it identically. rawSize
 * gives the byte count both sides expect, and a reused compression context serves page after page.
 */
#include "page_pack.h"

#include "document.h"

#include <cstring>
#include <stdexcept>
#include <zstd.h>

namespace rpt {

namespace {

// Level 1: a month of the sales report packs in well under a second, and a
// higher level gains little on columns this regular.
constexpr int kLevel = 1;

struct Header {
    quint32 items;
    quint32 poolChars;
};

// Each member of Item, as one column of the packed page.
template <typename Visit> void forEachColumn(Visit&& visit) {
    visit(&Item::x);
    visit(&Item::y);
    visit(&Item::w);
    visit(&Item::h);
    visit(&Item::data);
    visit(&Item::length);
    visit(&Item::kind);
    visit(&Item::flags);
    visit(&Item::style);
    visit(&Item::source);
}

// Sums the member sizes rather than using sizeof(Item), so no padding is stored. For example, 3
// items and 5 pool chars give the header, plus 3 times the per-item width, plus 10 bytes.
std::size_t rawSize(const Header& h) {
    std::size_t perItem = 0;
    forEachColumn([&](auto member) { perItem += sizeof(Item{}.*member); });
    return sizeof(Header) + h.items * perItem + h.poolChars * sizeof(QChar);
}

} // namespace

struct PagePacker::Context {
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    QByteArray raw; // reused: the page laid out by columns before compression
    ~Context() { ZSTD_freeCCtx(cctx); }
};

PagePacker::PagePacker() : context_(std::make_unique<Context>()) {
    if (!context_->cctx)
        throw std::bad_alloc();
}

PagePacker::~PagePacker() = default;

QByteArray PagePacker::pack(const Page& page) {
    const std::vector<Item>& items = page.items_;
    const Header header{quint32(items.size()), quint32(page.pool_.size())};
    QByteArray& raw = context_->raw;
    // Every byte of the new size is written below, in order: the header, each column, then the
    // pool.
    raw.resize(qsizetype(rawSize(header)));
    char* out = raw.data();
    std::memcpy(out, &header, sizeof header);
    out += sizeof header;
    forEachColumn([&](auto member) {
        for (const Item& item : items) {
            std::memcpy(out, &(item.*member), sizeof(item.*member));
            out += sizeof(item.*member);
        }
    });
    std::memcpy(out, page.pool_.constData(), header.poolChars * sizeof(QChar));

    // Allocates room for zstd's worst case, so compression cannot run out of space. The result is
    // then cut to its true size and the spare capacity released.
    QByteArray packed(qsizetype(ZSTD_compressBound(std::size_t(raw.size()))), Qt::Uninitialized);
    const std::size_t n =
        ZSTD_compressCCtx(context_->cctx, packed.data(), std::size_t(packed.size()),
                          raw.constData(), std::size_t(raw.size()), kLevel);
    if (ZSTD_isError(n))
        throw std::runtime_error(ZSTD_getErrorName(n));
    packed.resize(qsizetype(n));
    packed.squeeze();
    return packed;
}

Page unpackPage(QByteArrayView packed) {
    const unsigned long long size =
        ZSTD_getFrameContentSize(packed.data(), std::size_t(packed.size()));
    // A frame without a stated content size, or one too small to hold a header, cannot be a page
    // written by pack.
    if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN || size < sizeof(Header))
        throw std::runtime_error("not a packed page");
    QByteArray raw(qsizetype(size), Qt::Uninitialized);
    const std::size_t n = ZSTD_decompress(raw.data(), std::size_t(raw.size()), packed.data(),
                                          std::size_t(packed.size()));
    if (ZSTD_isError(n) || n != size)
        throw std::runtime_error("not a packed page");
    Header header;
    std::memcpy(&header, raw.constData(), sizeof header);
    // The header's counts must account for every decompressed byte, which also keeps the column
    // reads below inside raw.
    if (rawSize(header) != size)
        throw std::runtime_error("not a packed page");

    Page page;
    page.items_.resize(header.items);
    const char* in = raw.constData() + sizeof header;
    forEachColumn([&](auto member) {
        for (Item& item : page.items_) {
            std::memcpy(&(item.*member), in, sizeof(item.*member));
            in += sizeof(item.*member);
        }
    });
    page.pool_ = QString(reinterpret_cast<const QChar*>(in), qsizetype(header.poolChars));
    return page;
}

} // namespace rpt
