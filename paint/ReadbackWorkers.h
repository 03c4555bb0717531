#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace paint {

class ReadbackJob;

// The small worker pool that shrinks texture readbacks off the main thread. One pool serves
// every reader in the process; its threads start on the first job and are joined when the
// process exits (jobs still queued then are run first, so none is left half done). The queue
// keeps its storage, so queueing a job does not allocate once the pool has warmed up.
class ReadbackWorkers {
  public:
    static constexpr int kThreadCount = 2;

    static ReadbackWorkers& shared();

    ReadbackWorkers() = default;
    ~ReadbackWorkers();
    ReadbackWorkers(const ReadbackWorkers&) = delete;
    ReadbackWorkers& operator=(const ReadbackWorkers&) = delete;

    // Queues a job; the pool keeps it alive until it has run. Throws std::system_error if no
    // thread can be started.
    void submit(std::shared_ptr<ReadbackJob> job);

    // Threads running so far (0 until the first job).
    int threadCount() const;

  private:
    void startLocked();
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<ReadbackJob>> queue_;  // oldest first
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace paint
