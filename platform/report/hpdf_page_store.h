#pragma once
// Finished pages kept out of memory while libharu builds a PDF. libharu holds
// the drawing of every page, uncompressed, until the file is saved: some 40 KB
// a dense page, 40 MB a month of the sales report. A finished page's drawing
// is compressed at once into a scratch file beside the target instead, and
// libharu copies it from there when it saves.
//
// This reaches into libharu's own object records (its installed headers): a
// page whose drawing is not where they say stays with libharu as before.
#include "file_beside.h"

#include <deque>
#include <hpdf.h>
#include <sys/types.h>

namespace rpt {

class HpdfPageStore {
public:
    explicit HpdfPageStore(const QString& target) : file_(target) {}

    // Moves the drawing of a page out; nothing may be drawn on it afterwards.
    void take(HPDF_Page page);

private:
    struct Slice {
        int fd;
        off_t offset;
        HPDF_UINT size;
        HPDF_UINT read = 0;
    };
    static HPDF_STATUS read(HPDF_Stream stream, HPDF_BYTE* buffer, HPDF_UINT* size);
    static HPDF_STATUS seek(HPDF_Stream stream, HPDF_INT pos, HPDF_WhenceMode mode);
    static HPDF_INT32 tell(HPDF_Stream stream);
    static HPDF_UINT32 size(HPDF_Stream stream);

    ScratchBeside file_;
    off_t end_ = 0;
    std::deque<Slice> slices_; // libharu's streams point at them
};

} // namespace rpt
