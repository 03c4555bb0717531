#include "engine/services/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

namespace engine {

namespace {

// The indices of one runAll(), taken one at a time by the caller and the helpers it queued.
// Helpers hold the batch; the work itself is only touched for an index taken before the last
// one finished, and the caller waits for that, so a helper that starts late finds nothing to
// do and never reaches a caller that has returned.
class Batch : public WorkerTask {
  public:
    Batch(std::size_t count, const std::function<void(std::size_t)>& work)
        : count_(count), work_(&work), errors_(count) {}

    void run() override { takeAll(); }

    void takeAll() {
        for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
            try {
                (*work_)(i);
            } catch (...) {
                errors_[i] = std::current_exception();
            }
            std::lock_guard lock(mutex_);
            if (++finished_ == count_)
                done_.notify_all();
        }
    }

    void waitAndRethrow() {
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [this] { return finished_ == count_; });
        }
        for (const std::exception_ptr& error : errors_) {
            if (error)
                std::rethrow_exception(error);
        }
    }

  private:
    const std::size_t count_;
    const std::function<void(std::size_t)>* work_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::exception_ptr> errors_;  // each written by the one thread that ran it
    std::mutex mutex_;
    std::condition_variable done_;
    std::size_t finished_ = 0;
};

}  // namespace

int WorkerPool::threadsToStart() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 2, 4);
}

WorkerPool& WorkerPool::shared() {
    // Destroyed with the other statics at exit, which joins the threads.
    static WorkerPool pool;
    return pool;
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::submit(std::shared_ptr<WorkerTask> task) {
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty())
            startLocked();
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::submitInBackground(std::shared_ptr<WorkerTask> task) {
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty())
            startLocked();
        background_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::runAll(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0)
        return;
    auto batch = std::make_shared<Batch>(count, work);
    if (count > 1) {
        try {
            const std::size_t helpers =
                std::min<std::size_t>(count - 1, static_cast<std::size_t>(threadsToStart()));
            for (std::size_t i = 0; i < helpers; ++i)
                submit(batch);
        } catch (const std::exception&) {
            // No worker: the caller runs every index itself.
        }
    }
    batch->takeAll();
    batch->waitAndRethrow();
}

int WorkerPool::threadCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
}

void WorkerPool::startLocked() {
    try {
        for (int i = 0, n = threadsToStart(); i < n; ++i)
            threads_.emplace_back([this] { work(); });
    } catch (...) {
        // One thread is enough to make progress; with none, the caller has to know.
        if (threads_.empty())
            throw;
    }
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !background_.empty(); });
        std::vector<std::shared_ptr<WorkerTask>>& from = queue_.empty() ? background_ : queue_;
        if (from.empty())
            return;  // stopping, and nothing left to run
        std::shared_ptr<WorkerTask> task = std::move(from.front());
        from.erase(from.begin());
        lock.unlock();
        task->run();
        task.reset();  // a task its owner has let go of is freed here
        lock.lock();
    }
}

}  // namespace engine
