#pragma once
// A PDF file written object by object as the objects are finished, so that a
// document of thousands of pages never has to be held whole: what stays in
// memory is each object's place in the file, for the cross-reference table.
//
// Streams are compressed, and everything is written, through a WriterQueue:
// objects reach the file in the order they are handed over.
#include "writer_queue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rpt {

class PdfObjectFile {
public:
    // Writes into the open descriptor `fd`, which stays the caller's.
    explicit PdfObjectFile(int fd);
    PdfObjectFile(const PdfObjectFile&) = delete;
    PdfObjectFile& operator=(const PdfObjectFile&) = delete;

    // The number of a new object, to be written later (its place is free to
    // name before it is written).
    int reserve();
    // `dict` is the stream dictionary's entries without /Length and /Filter;
    // the data goes compressed with Flate.
    void stream(int number, std::string dict, std::string data);
    // `body` is the whole object: a dictionary, an array, a string.
    void object(int number, std::string body);
    // 0, or the errno of a failed write (a full disk); once set, nothing more
    // is written.
    int error();
    // Writes the cross-reference table and the trailer after every object
    // handed over; 0, or the errno of the first failed write.
    int finish(int root, int info);

private:
    struct Job {
        int number = 0;
        bool compress = false;
        std::string head; // the dictionary's entries, or the whole object
        std::string data;
    };
    void push(Job job);
    int write(const Job& job); // on the queue's thread
    void append(const char* data, std::size_t size);
    void flush();

    int fd_;
    int reserved_ = 0; // the painter's

    // The queue's thread's until it has finished, then finish()'s.
    std::vector<std::int64_t> offsets_; // by object number; 0: not written
    std::string buffer_;
    std::int64_t written_ = 0; // bytes in the file and the buffer
    std::string packed_;
    int writeError_ = 0;
    WriterQueue queue_; // last: its thread ends before the rest goes
};

} // namespace rpt
