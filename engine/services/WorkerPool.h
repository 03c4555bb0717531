#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/WorkerTask.h"

namespace engine {

// The small pool of worker threads the game does its background work on: shrinking dirt
// readbacks, generating a scene's textures and clips while it loads, mapping a washable's
// texels onto its surface. One pool serves the whole process; its threads start on the first
// job and are joined when the process exits (jobs still queued then are run first, so none is
// left half done). Jobs run oldest first, background jobs after the others. The queues keep
// their storage, so queueing a job does not allocate once the pool has warmed up.
class WorkerPool {
  public:
    // Threads the pool starts: one fewer than the device has cores, at least 2 and at most 4,
    // so the main thread keeps a core of its own.
    static int threadsToStart();

    static WorkerPool& shared();

    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a task; the pool keeps it alive until it has run. Throws std::system_error if no
    // thread can be started.
    void submit(std::shared_ptr<WorkerTask> task);
    // Queues a task that nobody waits for yet (work done ahead of need): it runs only when no
    // task queued with submit() is waiting, so a readback the next frame waits for never
    // queues behind it.
    void submitInBackground(std::shared_ptr<WorkerTask> task);

    // Runs work(0) ... work(count - 1) spread over the workers and the calling thread, and
    // returns when every one has returned. Each index runs exactly once; the caller takes
    // indices too, so this finishes even when the workers are busy or cannot start, and may be
    // called from a worker. Exceptions are the work's own business: one that escapes is
    // rethrown here after all indices have run (the lowest index's, when several throw).
    void runAll(std::size_t count, const std::function<void(std::size_t)>& work);

    // Threads running so far (0 until the first job).
    int threadCount() const;

  private:
    void startLocked();
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<WorkerTask>> queue_;       // oldest first
    std::vector<std::shared_ptr<WorkerTask>> background_;  // oldest first, after queue_
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
