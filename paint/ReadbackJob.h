#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/services/WorkerTask.h"
#include "paint/ShrinkCache.h"

namespace paint {

// One asynchronous readback: a snapshot of the texels taken on the main thread, shrunk on a
// worker into the reader's shrunk copy of the texture. The snapshot holds the whole texture for
// a full shrink, and only the changed blocks otherwise. The job owns its snapshot and shares
// the shrunk copy, so a reader that lets go of both while it runs leaves the worker nothing
// dangling; a reader reuses its job (and the job its snapshot) for the next readback once this
// one is finished.
//
// Between prepare...() and the end of run() only the worker touches the snapshot and the
// shrunk copy; the main thread waits for state() to leave Running before it reads either.
class ReadbackJob : public engine::WorkerTask {
  public:
    enum class State { Idle, Running, Done, Failed };
    using Region = ShrinkCache::Region;

    // Main thread, while not Running: copies the whole texture (`texels`, the size the cache
    // was reset for) and arms a full shrink into `cache`. With `fail` set the run reports a
    // failure without shrinking (the test hook for a lost readback).
    void prepareFull(std::shared_ptr<ShrinkCache> cache, std::span<const std::uint8_t> texels,
                     bool fail);
    // Main thread, while not Running: copies only the texels over `blocks` (a region from
    // cache->blocksCovering()) of the texture `texels` and arms their re-shrink into `cache`,
    // which must hold the texture's shrunk copy.
    void prepareBlocks(std::shared_ptr<ShrinkCache> cache, std::span<const std::uint8_t> texels,
                       const Region& blocks, bool fail);
    // Worker thread: shrinks the snapshot into the cache, then marks the job Done (or Failed).
    void run() override;

    State state() const;
    // Blocks until the job is no longer Running.
    void waitUntilFinished() const;
    // Called instead of run() when the job could not be queued.
    void markFailed();

    // Buffer growths since the last call (the snapshot's, and the cache's while it ran).
    int takeAllocations();

  private:
    // Room for a snapshot of the whole texture from the first readback on, so that no later
    // readback of this size allocates, however much of it changed.
    void makeRoom(std::size_t textureBytes);
    void arm(std::shared_ptr<ShrinkCache> cache, bool fail);
    void finish(State state);

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    State state_ = State::Idle;

    std::shared_ptr<ShrinkCache> cache_;
    std::vector<std::uint8_t> snapshot_;
    Region blocks_;
    bool full_ = false;
    bool fail_ = false;
    int allocations_ = 0;
};

}  // namespace paint
