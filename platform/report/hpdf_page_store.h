#pragma once
// Finished pages kept out of memory while libharu builds a PDF. libharu holds
// the drawing of every page, uncompressed, until the file is saved: some 40 KB
// a dense page, 40 MB a month of the sales report. A finished page's drawing
// is compressed into a scratch file beside the target instead, and libharu
// copies it from there when it saves.
//
// Compressing costs about as much as drawing the page, so it runs on a thread
// of its own while the next pages are drawn; a few pages at most wait for it.
//
// This reaches into libharu's own object records (its installed headers): a
// page whose drawing is not where they say stays with libharu as before.
#include "file_beside.h"

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <hpdf.h>
#include <mutex>
#include <sys/types.h>
#include <thread>

namespace rpt {

class HpdfPageStore {
public:
    explicit HpdfPageStore(const QString& target);
    ~HpdfPageStore();
    HpdfPageStore(const HpdfPageStore&) = delete;
    HpdfPageStore& operator=(const HpdfPageStore&) = delete;

    // Moves the drawing of a page out; nothing may be drawn on it afterwards.
    void take(HPDF_Page page);
    // Waits until every page taken is in the scratch file, before libharu
    // saves. 0, or the errno of a failed write (a full disk).
    int finish();

private:
    struct Slice {
        int fd;
        off_t offset = 0;
        HPDF_UINT size = 0;
        HPDF_UINT read = 0;
    };
    struct Job {
        QByteArray raw;
        Slice* slice;
    };
    static HPDF_STATUS read(HPDF_Stream stream, HPDF_BYTE* buffer, HPDF_UINT* size);
    static HPDF_STATUS seek(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode);
    static HPDF_INT32 tell(HPDF_Stream stream);
    static HPDF_UINT32 size(HPDF_Stream stream);
    void compressPages(); // the worker's loop

    ScratchBeside file_;
    std::deque<Slice> slices_; // libharu's streams point at them

    // Between the painter and the worker.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool closing_ = false;
    int error_ = 0;
    off_t end_ = 0; // the worker's
    std::thread worker_;
};

} // namespace rpt
