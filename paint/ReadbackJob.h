#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "paint/TexelShrinker.h"

namespace paint {

// One asynchronous readback: a snapshot of the texels taken on the main thread, shrunk on a
// worker. The job owns every buffer it touches, so a reader that lets go of it while it runs
// leaves the worker nothing dangling; a reader reuses its job (and the job its buffers) for
// the next readback once this one is finished.
//
// Between prepare() and the end of run() only the worker touches the buffers; the main thread
// waits for state() to leave Running before it reads the result.
class ReadbackJob {
  public:
    enum class State { Idle, Running, Done, Failed };

    // Main thread, while not Running: copies the texels and arms the job. With `fail` set
    // the run reports a failure without shrinking (the test hook for a lost readback).
    void prepare(std::span<const std::uint8_t> texels, int width, int height, int steps, bool fail);
    // Worker thread: shrinks the snapshot, then marks the job Done (or Failed).
    void run();

    State state() const;
    // Blocks until the job is no longer Running.
    void waitUntilFinished() const;
    // Called instead of run() when the job could not be queued.
    void markFailed();

    // Main thread, after Done: the shrunk texels and their size.
    std::span<const std::uint8_t> result() const { return result_; }
    TexelShrinker::Size size() const { return size_; }
    // Buffer growths since the last call (snapshot, scratch and result together).
    int takeAllocations();

  private:
    void finish(State state);

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    State state_ = State::Idle;

    std::vector<std::uint8_t> snapshot_;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> result_;
    int width_ = 0;
    int height_ = 0;
    int steps_ = 0;
    bool fail_ = false;
    TexelShrinker::Size size_;
    int allocations_ = 0;
};

}  // namespace paint
