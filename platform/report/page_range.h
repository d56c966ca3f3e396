#pragma once
// The pages a user asked to print or write, held to the pages there are.
#include <QString>
#include <stdexcept>

namespace rpt {

struct PageRange {
    int first = 1; // 1-based
    int last = 0;  // 0: to the last page
};

// A range that holds no page of the document, in the user's words.
class PageRangeError : public std::runtime_error {
public:
    explicit PageRangeError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// `range` within pages 1 to `pageCount`. Throws PageRangeError when nothing
// is left: a blank sheet or a PDF of one blank page is not what was asked.
PageRange pagesWithin(PageRange range, int pageCount);

} // namespace rpt
