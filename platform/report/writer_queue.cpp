/*
 * One worker thread runs jobs in push order, while push() blocks once capacity jobs wait. mutex_
 * guards jobs_, closing_ and error_, and the single condition variable changed_ wakes both sides
 * on every change. The first failing job records its errno, clears the queue and ends the thread.
 */
#include "writer_queue.h"

namespace rpt {

WriterQueue::WriterQueue(std::size_t capacity) : capacity_(capacity), thread_([this] { run(); }) {}

WriterQueue::~WriterQueue() {
    stop();
}

void WriterQueue::stop() {
    if (!thread_.joinable())
        return;
    {
        // Notified under the lock, so that a thread checker sees whom it wakes.
        std::lock_guard lock(mutex_);
        closing_ = true;
        changed_.notify_all();
    }
    thread_.join();
}

void WriterQueue::push(Job job) {
    std::unique_lock lock(mutex_);
    // After a failure this returns at once instead of waiting for room that would never come.
    changed_.wait(lock, [this] { return jobs_.size() < capacity_ || error_ != 0; });
    if (error_ != 0 || closing_)
        return; // the work is lost already: error() and finish() say why
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

int WriterQueue::error() {
    std::lock_guard lock(mutex_);
    return error_;
}

int WriterQueue::finish() {
    {
        std::unique_lock lock(mutex_);
        // The running job stays at the front, so an empty queue means the last job has returned.
        changed_.wait(lock, [this] { return jobs_.empty() || error_ != 0; });
    }
    stop();
    return error_;
}

void WriterQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        // closing_ is checked before any queued job, so stop() drops whatever still waits.
        if (closing_)
            return;
        Job& job = jobs_.front();
        lock.unlock();
        const int failed = job();
        lock.lock();
        if (failed != 0) {
            error_ = failed;
            jobs_.clear();
            changed_.notify_all();
            return;
        }
        jobs_.pop_front();
        changed_.notify_all();
    }
}

} // namespace rpt
