#pragma once
// Work handed from the painter to a thread of its own: compressing a page's
// drawing costs about as much as drawing it, so the painter goes on with the
// next page meanwhile. Jobs run in the order they are pushed, and a few at most
// wait, so that the queue holds no more than a megabyte or two.
//
// A job reports 0 or the errno of its failure (a full disk). The first failure
// ends the work: what waits is dropped, later jobs are dropped as they come, and
// the painter never waits on a queue nobody drains; it learns of the failure
// from error() or finish().
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rpt {

class WriterQueue {
public:
    using Job = std::function<int()>;

    explicit WriterQueue(std::size_t capacity);
    // Drops what waits and finishes the job in hand: a writer that gives up
    // (an error of its own, a cancel) is not kept waiting for the rest.
    ~WriterQueue();
    WriterQueue(const WriterQueue&) = delete;
    WriterQueue& operator=(const WriterQueue&) = delete;

    // Waits while the queue is full, unless the work has already failed.
    void push(Job job);
    // 0, or the errno of the first failed job.
    int error();
    // Waits for every job pushed and ends the thread; 0, or the errno of the
    // first failed job. Nothing may be pushed afterwards.
    int finish();

private:
    void run(); // the thread's loop
    void stop();

    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_; // the front one stays queued while it runs
    bool closing_ = false;
    int error_ = 0;
    std::thread thread_;
};

} // namespace rpt
