#include "paint/ReadbackWorkers.h"

#include <utility>

#include "paint/ReadbackJob.h"

namespace paint {

ReadbackWorkers& ReadbackWorkers::shared() {
    // Destroyed with the other statics at exit, which joins the threads.
    static ReadbackWorkers workers;
    return workers;
}

ReadbackWorkers::~ReadbackWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void ReadbackWorkers::submit(std::shared_ptr<ReadbackJob> job) {
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty())
            startLocked();
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

int ReadbackWorkers::threadCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
}

void ReadbackWorkers::startLocked() {
    try {
        for (int i = 0; i < kThreadCount; ++i)
            threads_.emplace_back([this] { work(); });
    } catch (...) {
        // One thread is enough to make progress; with none, the caller has to know.
        if (threads_.empty())
            throw;
    }
}

void ReadbackWorkers::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and nothing left to run
        std::shared_ptr<ReadbackJob> job = std::move(queue_.front());
        queue_.erase(queue_.begin());
        lock.unlock();
        job->run();
        job.reset();  // a job its reader has let go of is freed here
        lock.lock();
    }
}

}  // namespace paint
