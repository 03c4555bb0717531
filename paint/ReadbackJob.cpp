#include "paint/ReadbackJob.h"

#include <algorithm>
#include <exception>

namespace paint {

void ReadbackJob::prepare(std::span<const std::uint8_t> texels, int width, int height, int steps,
                          bool fail) {
    TexelShrinker::fit(snapshot_, texels.size(), allocations_);
    std::copy(texels.begin(), texels.end(), snapshot_.begin());
    width_ = width;
    height_ = height;
    steps_ = steps;
    fail_ = fail;
    size_ = {};
    std::lock_guard lock(mutex_);
    state_ = State::Running;
}

void ReadbackJob::run() {
    if (fail_) {
        finish(State::Failed);
        return;
    }
    try {
        size_ = TexelShrinker::shrink(snapshot_, width_, height_, steps_, scratch_, result_,
                                      allocations_);
        finish(size_.width > 0 ? State::Done : State::Failed);
    } catch (const std::exception&) {
        // Out of memory for the buffers: the reader falls back to a direct read.
        finish(State::Failed);
    }
}

void ReadbackJob::markFailed() {
    finish(State::Failed);
}

ReadbackJob::State ReadbackJob::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void ReadbackJob::waitUntilFinished() const {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return state_ != State::Running; });
}

int ReadbackJob::takeAllocations() {
    const int count = allocations_;
    allocations_ = 0;
    return count;
}

void ReadbackJob::finish(State state) {
    {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    finished_.notify_all();
}

}  // namespace paint
