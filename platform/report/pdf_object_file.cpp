#include "pdf_object_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <unistd.h>
#include <zlib.h>

namespace rpt {

namespace {

// Enough objects in waiting to keep the worker busy while a page is drawn, few
// enough that they hold no more than a megabyte or two.
constexpr std::size_t kQueued = 32;
// Written to the descriptor in pieces of about this size.
constexpr std::size_t kBuffer = 256 * 1024;
// zlib's fastest level: at its default the worker takes longer to compress a
// page than the painter to draw it, and the file grows by little (the
// drawing's operators repeat from line to line).
constexpr int kLevel = 1;

void appendNumber(std::string& out, std::int64_t n) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, std::size_t(end - digits));
}

} // namespace

PdfObjectFile::PdfObjectFile(int fd) : fd_(fd), queue_(kQueued) {
    // The second line's bytes above 127 tell transfer programs the file is binary.
    static constexpr char kHeader[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    append(kHeader, sizeof kHeader - 1);
}

int PdfObjectFile::reserve() {
    return ++reserved_;
}

void PdfObjectFile::stream(int number, std::string dict, std::string data) {
    push({number, true, std::move(dict), std::move(data)});
}

void PdfObjectFile::object(int number, std::string body) {
    push({number, false, std::move(body), {}});
}

int PdfObjectFile::error() {
    return queue_.error();
}

void PdfObjectFile::push(Job job) {
    queue_.push([this, job = std::move(job)] { return write(job); });
}

int PdfObjectFile::write(const Job& job) {
    if (offsets_.size() <= std::size_t(job.number))
        offsets_.resize(std::size_t(job.number) + 1 + offsets_.size() / 2, 0);
    offsets_[std::size_t(job.number)] = written_;
    std::string head;
    appendNumber(head, job.number);
    head += " 0 obj\n";
    if (!job.compress) {
        head += job.head;
        head += "\nendobj\n";
        append(head.data(), head.size());
        return writeError_;
    }
    uLongf size = compressBound(uLong(job.data.size()));
    packed_.resize(size);
    if (compress2(reinterpret_cast<Bytef*>(packed_.data()), &size,
                  reinterpret_cast<const Bytef*>(job.data.data()), uLong(job.data.size()),
                  kLevel) != Z_OK) {
        writeError_ = ENOMEM; // zlib fails only for want of memory here
        return writeError_;
    }
    head += "<< ";
    head += job.head;
    head += " /Filter /FlateDecode /Length ";
    appendNumber(head, std::int64_t(size));
    head += " >>\nstream\n";
    append(head.data(), head.size());
    append(packed_.data(), size);
    static constexpr char kEnd[] = "\nendstream\nendobj\n";
    append(kEnd, sizeof kEnd - 1);
    return writeError_;
}

void PdfObjectFile::append(const char* data, std::size_t size) {
    buffer_.append(data, size);
    written_ += std::int64_t(size);
    if (buffer_.size() >= kBuffer)
        flush();
}

void PdfObjectFile::flush() {
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0 && writeError_ == 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            writeError_ = n < 0 && errno != 0 ? errno : EIO;
        else {
            data += n;
            left -= std::size_t(n);
        }
    }
    buffer_.clear();
}

int PdfObjectFile::finish(int root, int info) {
    if (const int failed = queue_.finish())
        return failed;

    // Each entry is 20 bytes: ten digits of offset, five of generation, the
    // kind, and a two-byte end of line.
    const std::int64_t xref = written_;
    const int size = reserved_ + 1;
    offsets_.resize(std::size_t(size), 0);
    std::string table = "xref\n0 ";
    appendNumber(table, size);
    table += "\n0000000000 65535 f \n";
    char entry[48];
    for (int n = 1; n < size; ++n) {
        const std::int64_t at = offsets_[std::size_t(n)];
        if (at > 0)
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(at));
        else // reserved and never written: a free entry, so a reader skips it
            std::snprintf(entry, sizeof entry, "0000000000 65535 f \n");
        table += entry;
    }
    table += "trailer\n<< /Size ";
    appendNumber(table, size);
    table += " /Root ";
    appendNumber(table, root);
    table += " 0 R /Info ";
    appendNumber(table, info);
    table += " 0 R >>\nstartxref\n";
    appendNumber(table, xref);
    table += "\n%%EOF\n";
    append(table.data(), table.size());
    flush();
    return writeError_;
}

} // namespace rpt
