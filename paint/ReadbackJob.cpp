/*
 * Carries a copy of texels from the main thread to a worker and the outcome back. Both prepare
 * methods fill the snapshot and end in arm(), which sets Running; run() or markFailed() then ends
 * in finish(), which wakes waitUntilFinished(). An armed job therefore has to reach run() or
 * markFailed(), or a waiter blocks for good.
 */
#include "paint/ReadbackJob.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

namespace paint {

void ReadbackJob::prepareFull(std::shared_ptr<ShrinkCache> cache,
                              std::span<const std::uint8_t> texels, bool fail) {
    makeRoom(texels.size());
    TexelShrinker::fit(snapshot_, texels.size(), allocations_);
    std::copy(texels.begin(), texels.end(), snapshot_.begin());
    full_ = true;
    blocks_ = {};
    arm(std::move(cache), fail);
}

void ReadbackJob::prepareBlocks(std::shared_ptr<ShrinkCache> cache,
                                std::span<const std::uint8_t> texels, const Region& blocks,
                                bool fail) {
    makeRoom(texels.size());
    const auto width = static_cast<std::size_t>(cache->fullSize().width);
    const auto blockWidth = static_cast<std::size_t>(std::max(blocks.x1 - blocks.x0, 0));
    const auto blockHeight = static_cast<std::size_t>(std::max(blocks.y1 - blocks.y0, 0));
    TexelShrinker::fit(snapshot_, blockWidth * blockHeight * 4, allocations_);
    for (std::size_t y = 0; y < blockHeight; ++y) {
        // Byte offset of the region's row y in the whole texture: with width 256 and blocks
        // starting at (8, 16), row 0 is at (16 * 256 + 8) * 4 = 16416. Rows land packed in the
        // snapshot, which is why run() passes the region's width as the row stride.
        const std::size_t from = ((static_cast<std::size_t>(blocks.y0) + y) * width +
                                  static_cast<std::size_t>(blocks.x0)) *
                                 4;
        std::memcpy(snapshot_.data() + y * blockWidth * 4, texels.data() + from, blockWidth * 4);
    }
    full_ = false;
    blocks_ = blocks;
    arm(std::move(cache), fail);
}

void ReadbackJob::makeRoom(std::size_t textureBytes) {
    TexelShrinker::reserve(snapshot_, textureBytes, allocations_);
}

void ReadbackJob::arm(std::shared_ptr<ShrinkCache> cache, bool fail) {
    cache_ = std::move(cache);
    fail_ = fail;
    std::lock_guard lock(mutex_);
    state_ = State::Running;
}

void ReadbackJob::run() {
    if (fail_ || !cache_) {
        finish(State::Failed);
        return;
    }
    try {
        if (full_) {
            finish(cache_->shrinkAll(snapshot_, allocations_) ? State::Done : State::Failed);
            return;
        }
        cache_->shrinkBlocks(snapshot_.data(), static_cast<std::size_t>(blocks_.x1 - blocks_.x0),
                             blocks_, allocations_);
        finish(State::Done);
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

// Takes no lock, while run() adds to the same counter on the worker, so call it only when the job
// is not Running.
int ReadbackJob::takeAllocations() {
    const int count = allocations_;
    allocations_ = 0;
    return count;
}

// The worker's writes to the cache come before this lock, so a thread that then reads the new
// state under the same mutex also sees them.
void ReadbackJob::finish(State state) {
    {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    finished_.notify_all();
}

}  // namespace paint
