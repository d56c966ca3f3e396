#pragma once
// A finished page packed for keeping: its items column by column (every x, then
// every y, ...), then its texts, compressed with zstd. Columns of one kind
// repeat from row to row of a report (the grid's lefts and widths, a line's
// top, a style), so a dense page of some 20 KB packs into 2 or 3 KB.
#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace rpt {

class Page;

class PagePacker {
public:
    PagePacker();
    ~PagePacker();
    PagePacker(const PagePacker&) = delete;
    PagePacker& operator=(const PagePacker&) = delete;

    QByteArray pack(const Page& page);

private:
    struct Context;
    std::unique_ptr<Context> context_; // zstd's, reused from page to page
};

// Throws std::runtime_error when the bytes are not a packed page.
Page unpackPage(QByteArrayView packed);

} // namespace rpt
