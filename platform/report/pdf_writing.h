#pragma once
// What both ways of writing a PDF share: the pages as they are written, told
// to the caller's progress callback, which may cancel the writing; the
// system's errors.
#include "file_beside.h"
#include "generator.h"

namespace rpt {

// The writing was cancelled from the progress callback.
struct Cancelled {};

class PageProgress {
public:
    PageProgress(const ProgressFn& progress, int pages) : progress_(progress) {
        state_.writing = true;
        state_.pages = pages;
    }
    // Throws Cancelled when the callback says stop.
    void pageWritten() {
        ++state_.page;
        if (progress_ && !progress_(state_))
            throw Cancelled{};
    }

private:
    const ProgressFn& progress_;
    Progress state_;
};

inline void throwIfFailed(int error) {
    if (error != 0)
        throw FileWriteError(systemError(error));
}

} // namespace rpt
