#include "libharu_page_store.h"

#include <cerrno>
#include <unistd.h>

namespace rpt {

namespace {

// Enough pages in waiting to keep the queue's thread busy while a page is drawn, few
// enough that they hold no more than a megabyte or two.
constexpr std::size_t kQueuedPages = 32;

// zlib's fastest level: at its default the worker took longer to compress a
// page than the painter to draw it, and the file grows by a little (the
// drawing's operators repeat from line to line).
constexpr int kLevel = 1;

HPDF_STATUS writeFlateFilter(HPDF_Dict, HPDF_Stream out) {
    return HPDF_Stream_WriteStr(out, "/Filter /FlateDecode\012");
}

bool writeAll(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return true;
}

} // namespace

LibharuPageStore::LibharuPageStore(const QString& target) : file_(target), queue_(kQueuedPages) {}

void LibharuPageStore::take(HPDF_Page page) {
    const auto attr = static_cast<HPDF_PageAttr>(page->attr);
    HPDF_Dict contents = attr ? attr->contents : nullptr;
    HPDF_Stream drawing = contents ? contents->stream : nullptr;
    if (!drawing || drawing != attr->stream || drawing->type != HPDF_STREAM_MEMORY ||
        drawing->size == 0 || contents->filter != HPDF_STREAM_FILTER_FLATE_DECODE ||
        contents->write_fn)
        return;
    QByteArray raw;
    raw.reserve(qsizetype(drawing->size));
    const HPDF_UINT chunks = HPDF_MemStream_GetBufCount(drawing);
    for (HPDF_UINT i = 0; i < chunks; ++i) {
        HPDF_UINT length = 0;
        const HPDF_BYTE* chunk = HPDF_MemStream_GetBufPtr(drawing, i, &length);
        raw.append(reinterpret_cast<const char*>(chunk), qsizetype(length));
    }
    if (raw.size() != qsizetype(drawing->size))
        return;
    // The worker fills in where the page lies in the scratch file; libharu
    // reads it only when it saves, after finish().
    Slice& slice = slices_.emplace_back(Slice{file_.fd()});
    HPDF_Stream stored =
        HPDF_CallbackReader_New(contents->mmgr, read, seek, tell, LibharuPageStore::size, &slice);
    if (!stored) {
        slices_.pop_back();
        return;
    }
    queue_.push([this, raw = std::move(raw), &slice] { return store(raw, slice); });
    HPDF_Stream_Free(drawing);
    contents->stream = stored;
    attr->stream = stored; // no writing function: drawing on the page now fails
    contents->filter = HPDF_STREAM_FILTER_NONE;
    contents->write_fn = writeFlateFilter;
}

int LibharuPageStore::store(const QByteArray& raw, Slice& slice) {
    // qCompress puts the length before the zlib stream a PDF reader expects.
    const QByteArray packed = qCompress(raw, kLevel);
    const std::size_t size = std::size_t(packed.size() - 4);
    if (!writeAll(file_.fd(), packed.constData() + 4, size, end_))
        return errno != 0 ? errno : EIO;
    slice.offset = end_;
    slice.size = HPDF_UINT(size);
    end_ += off_t(size);
    return 0;
}

HPDF_STATUS LibharuPageStore::read(HPDF_Stream stream, HPDF_BYTE* buffer, HPDF_UINT* size) {
    auto& s = *static_cast<Slice*>(stream->attr);
    HPDF_UINT want = std::min(*size, s.size - s.read);
    *size = 0;
    while (want > 0) {
        const ssize_t n = ::pread(s.fd, buffer + *size, want, s.offset + s.read);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, errno);
        *size += HPDF_UINT(n);
        s.read += HPDF_UINT(n);
        want -= HPDF_UINT(n);
    }
    return s.read >= s.size ? HPDF_STREAM_EOF : HPDF_OK;
}

HPDF_STATUS LibharuPageStore::seek(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode) {
    auto& s = *static_cast<Slice*>(stream->attr);
    const HPDF_INT from = mode == HPDF_SEEK_CUR   ? HPDF_INT(s.read)
                          : mode == HPDF_SEEK_END ? HPDF_INT(s.size)
                                                  : 0;
    if (from + pos < 0 || HPDF_UINT(from + pos) > s.size)
        return HPDF_SetError(stream->error, HPDF_STREAM_EOF, 0);
    s.read = HPDF_UINT(from + pos);
    return HPDF_OK;
}

HPDF_INT32 LibharuPageStore::tell(HPDF_Stream stream) {
    return HPDF_INT32(static_cast<Slice*>(stream->attr)->read);
}

HPDF_UINT32 LibharuPageStore::size(HPDF_Stream stream) {
    return static_cast<Slice*>(stream->attr)->size;
}

} // namespace rpt
