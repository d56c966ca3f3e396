#pragma once
// Finished pages kept out of memory while libharu builds a PDF. libharu holds
// the drawing of every page, uncompressed, until the file is saved: some 40 KB
// a dense page, 40 MB a month of the sales report. A finished page's drawing
// is compressed into a scratch file beside the target instead, and libharu
// copies it from there when it saves.
//
// Compressing costs about as much as drawing the page, so it runs on a
// WriterQueue while the next pages are drawn.
//
// This reaches into libharu's own object records (its installed headers): a
// page whose drawing is not where they say stays with libharu as before.
#include "file_beside.h"
#include "writer_queue.h"

#include <QByteArray>
#include <deque>
#include <hpdf.h>
#include <sys/types.h>

namespace rpt {

class LibharuPageStore {
public:
    explicit LibharuPageStore(const QString& target);
    LibharuPageStore(const LibharuPageStore&) = delete;
    LibharuPageStore& operator=(const LibharuPageStore&) = delete;

    // Moves the drawing of a page out; nothing may be drawn on it afterwards.
    void take(HPDF_Page page);
    // 0, or the errno of a failed write (a full disk): the pages taken after
    // it are lost, and the document with them.
    int error() { return queue_.error(); }
    // Waits until every page taken is in the scratch file, before libharu
    // saves. 0, or the errno of a failed write.
    int finish() { return queue_.finish(); }

private:
    struct Slice {
        int fd;
        off_t offset = 0;
        HPDF_UINT size = 0;
        HPDF_UINT read = 0;
    };
    static HPDF_STATUS read(HPDF_Stream stream, HPDF_BYTE* buffer, HPDF_UINT* size);
    static HPDF_STATUS seek(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode);
    static HPDF_INT32 tell(HPDF_Stream stream);
    static HPDF_UINT32 size(HPDF_Stream stream);
    int store(const QByteArray& raw, Slice& slice); // on the queue's thread

    ScratchBeside file_;
    std::deque<Slice> slices_; // libharu's streams point at them
    off_t end_ = 0;            // the queue thread's
    WriterQueue queue_;        // last: its thread ends before the rest goes
};

} // namespace rpt
