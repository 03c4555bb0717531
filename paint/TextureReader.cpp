#include "paint/TextureReader.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/services/WorkerPool.h"
#include "paint/ReadbackJob.h"
#include "paint/ShrinkCache.h"

namespace paint {

namespace {

std::atomic<bool> nextAsyncReadFails{false};

long long blockTexels(const engine::Texture::Region& blocks) {
    return static_cast<long long>(std::max(blocks.x1 - blocks.x0, 0)) *
           static_cast<long long>(std::max(blocks.y1 - blocks.y0, 0));
}

std::size_t expectedBytes(const engine::Texture& texture) {
    return static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) *
           4;
}

}  // namespace

TextureReader::TextureReader() = default;

TextureReader::~TextureReader() {
    release();
}

bool TextureReader::request(std::shared_ptr<const engine::Texture> texture, int downsampleSteps,
                            bool async) {
    if (!texture) {
        engine::Log::get().warning("TextureReader: asked to read back no texture");
        return false;
    }
    if (requested_)
        return false;  // the outstanding readback is delivered first
    if (delivering_ > 0 && !async) {
        // The callbacks still being called read the current result, which a synchronous
        // readback would overwrite under them.
        engine::Log::get().warning(
            "TextureReader: a readback requested from a completion callback must be "
            "asynchronous");
        return false;
    }
    if (texture->data().size() != expectedBytes(*texture)) {
        engine::Log::get().warning(
            "TextureReader: texture '" + texture->name + "' holds " +
            std::to_string(texture->data().size()) + " bytes of texels, not the " +
            std::to_string(expectedBytes(*texture)) + " its size needs; not read back");
        return false;
    }
    texture_ = std::move(texture);
    steps_ = std::max(downsampleSteps, 0);
    const TexelShrinker::Size full{texture_->width(), texture_->height()};
    // A cache set up for this size and step count already knows the shrunk size.
    setSizes(full, cache_ && cache_->matches(full, steps_)
                       ? cache_->size()
                       : TexelShrinker::sizeAfter(full.width, full.height, steps_));
    requested_ = true;

    // What changed since the last readback; a full shrink covers it anyway.
    const bool tracked = track();
    const engine::Texture::Region changed = texture_->takeChangedRegion(tracker_);
    const bool incremental =
        tracked && cache_ && cache_->filled() && cache_->matches(full_, steps_);
    const engine::Texture::Region blocks =
        incremental ? cache_->blocksCovering(changed) : engine::Texture::Region{};

    if (!async) {
        if (incremental)
            readBlocksDirectly(blocks);
        else
            readDirectly();
        return true;
    }
    startAsync(!incremental, blocks);
    return true;
}

void TextureReader::startAsync(bool full, const engine::Texture::Region& blocks) {
    const bool fail = nextAsyncReadFails.exchange(false);
    // Like a graphics device, an asynchronous readback is never ready in the frame it was
    // asked for: the first update() after the request only lets it run. This also keeps
    // headless runs the same from one run to the next.
    justRequested_ = true;
    pendingFull_ = full;
    pendingArea_ = full ? engine::Texture::Region{} : cache_->shrunkArea(blocks);
    if (!full && !fail && blockTexels(blocks) <= inlineBlockTexels_) {
        // A few blocks: shrinking them here costs less than handing them to a worker and
        // taking them back. The texels are those at request(), as a snapshot would hold.
        try {
            shrinkBlocksNow(blocks);
            pendingInline_ = true;
            return;
        } catch (const std::exception& e) {
            engine::Log::get().warning(std::string("TextureReader: readback failed (") + e.what() +
                                       "); reading directly");
            if (!job_)
                job_ = std::make_shared<ReadbackJob>();
            job_->markFailed();
            return;
        }
    }
    ++workerReadbacks_;
    try {
        if (full)
            resetCache();
        if (!job_)
            job_ = std::make_shared<ReadbackJob>();
        if (full)
            job_->prepareFull(cache_, texture_->data(), fail);
        else
            job_->prepareBlocks(cache_, texture_->data(), blocks, fail);
        engine::WorkerPool::shared().submit(job_);
    } catch (const std::exception& e) {
        // No snapshot or no worker: update() reads the texture directly instead.
        engine::Log::get().warning(std::string("TextureReader: asynchronous readback failed (") +
                                   e.what() + "); reading directly");
        if (job_)
            job_->markFailed();
        else
            readDirectly();
    }
}

void TextureReader::update() {
    if (!requested_ || (!job_ && !pendingInline_) || delivering_ > 0)
        return;
    if (justRequested_) {
        justRequested_ = false;
        return;
    }
    if (pendingInline_) {
        pendingInline_ = false;
        takeFromCache(false, pendingArea_);
        return;
    }
    // The worker has had a whole frame for a few thousand texels, so it is done or nearly:
    // waiting for it here gives every readback the same latency of one frame, so a run plays
    // the same way however busy the machine is.
    job_->waitUntilFinished();
    switch (job_->state()) {
        case ReadbackJob::State::Done:
            allocations_ += job_->takeAllocations();
            takeFromCache(pendingFull_, pendingArea_);
            break;
        case ReadbackJob::State::Failed:
            allocations_ += job_->takeAllocations();
            readDirectly();
            break;
        case ReadbackJob::State::Idle:
        case ReadbackJob::State::Running:
            break;
    }
}

void TextureReader::setSizes(TexelShrinker::Size full, TexelShrinker::Size shrunk) {
    if (full == full_ && shrunk == shrunk_)
        return;  // the usual case: spares the divisions
    full_ = full;
    shrunk_ = shrunk;
    sizeRatio_ = shrunk.width <= 0 || shrunk.height <= 0
                     ? 0
                     : (full.width / shrunk.width) * (full.height / shrunk.height);
}

int TextureReader::subscribe(Callback callback) {
    if (!callback)
        return 0;
    const int id = nextId_++;
    subscribers_.push_back({id, std::make_unique<const Callback>(std::move(callback))});
    return id;
}

void TextureReader::unsubscribe(int id) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [id](const Subscriber& s) { return s.id == id && s.active; });
    if (it == subscribers_.end())
        return;
    if (delivering_ > 0)
        it->active = false;  // the delivery loop removes it when it is done
    else
        subscribers_.erase(it);
}

void TextureReader::release() {
    // A running job keeps itself and the cache it writes alive in the pool and frees them
    // when it ends.
    job_.reset();
    cache_.reset();
    stopTracking();
    texture_.reset();
    requested_ = false;
    pendingInline_ = false;
    setSizes({}, {});
    if (delivering_ == 0) {
        result_ = {};
        changedArea_ = {};
        lastFull_ = false;
    }
}

void TextureReader::failNextAsyncRead() {
    nextAsyncReadFails.store(true);
}

void TextureReader::waitForPending() {
    if (requested_ && job_ && !pendingInline_)
        job_->waitUntilFinished();
    // Waiting stands for the frames a device takes: the result is ready at the next update().
    justRequested_ = false;
}

void TextureReader::readDirectly() {
    if (!cache_ || !cache_->matches(full_, steps_))
        resetCache();
    texture_->takeChangedRegion(tracker_);  // everything up to now is in this shrink
    if (texture_->data().size() != expectedBytes(*texture_) ||
        !cache_->shrinkAll(texture_->data(), allocations_)) {
        // Only a texture whose texel array was resized since the request gets here.
        engine::Log::get().warning("TextureReader: texture '" + texture_->name +
                                   "' no longer holds the texels of its size; readback dropped");
        cache_.reset();
        requested_ = false;
        texture_.reset();
        return;
    }
    takeFromCache(true, {});
}

void TextureReader::shrinkBlocksNow(const engine::Texture::Region& blocks) {
    if (blocks.empty())
        return;
    const auto width = static_cast<std::size_t>(full_.width);
    const std::uint8_t* first =
        texture_->data().data() +
        (static_cast<std::size_t>(blocks.y0) * width + static_cast<std::size_t>(blocks.x0)) * 4;
    cache_->shrinkBlocks(first, width, blocks, allocations_);
}

void TextureReader::readBlocksDirectly(const engine::Texture::Region& blocks) {
    shrinkBlocksNow(blocks);
    takeFromCache(false, cache_->shrunkArea(blocks));
}

void TextureReader::takeFromCache(bool full, const engine::Texture::Region& area) {
    const std::span<const std::uint8_t> texels = cache_->texels();
    setSizes(full_, cache_->size());
    // result_ is the previous delivery, which the cache matched then: only `area` differs.
    if (full || result_.size() != texels.size()) {
        TexelShrinker::fit(result_, texels.size(), allocations_);
        std::copy(texels.begin(), texels.end(), result_.begin());
        changedArea_ = {0, 0, shrunk_.width, shrunk_.height};
    } else {
        const auto rowBytes = static_cast<std::size_t>(std::max(area.x1 - area.x0, 0)) * 4;
        for (int y = area.y0; y < area.y1; ++y) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(shrunk_.width) +
                 static_cast<std::size_t>(area.x0)) *
                4;
            std::memcpy(result_.data() + at, texels.data() + at, rowBytes);
        }
        changedArea_ = area.empty() ? engine::Texture::Region{} : area;
    }
    lastFull_ = full;
    deliver();
}

bool TextureReader::track() {
    if (trackedAddress_ == texture_.get() && !tracked_.expired())
        return true;
    stopTracking();
    tracker_ = texture_->addChangeTracker();
    tracked_ = texture_;
    trackedAddress_ = texture_.get();
    return false;
}

void TextureReader::stopTracking() {
    if (const std::shared_ptr<const engine::Texture> texture = tracked_.lock())
        texture->removeChangeTracker(tracker_);
    tracked_.reset();
    trackedAddress_ = nullptr;
    tracker_ = 0;
}

void TextureReader::resetCache() {
    if (!cache_)
        cache_ = std::make_shared<ShrinkCache>();
    cache_->reset(full_, steps_, allocations_);
}

void TextureReader::deliver() {
    // The completion is delivered: a callback may already ask for the next readback.
    requested_ = false;
    texture_.reset();
    const auto rgba = std::span<const std::uint8_t>(result_);
    const int width = shrunk_.width;
    const int height = shrunk_.height;
    ++delivering_;
    // Subscribers added by a callback join the next delivery.
    const std::size_t count = subscribers_.size();
    for (std::size_t i = 0; i < count && i < subscribers_.size(); ++i) {
        if (!subscribers_[i].active)
            continue;
        // Stays valid through the call: entries leave the list only once no delivery runs,
        // and the callback is on the heap, so the list growing does not move it.
        const Callback& callback = *subscribers_[i].callback;
        try {
            callback(rgba, width, height);
        } catch (const std::exception& e) {
            engine::Log::get().error(std::string("TextureReader: a readback callback threw: ") +
                                     e.what());
        }
    }
    --delivering_;
    if (delivering_ == 0) {
        std::erase_if(subscribers_, [](const Subscriber& s) { return !s.active; });
    }
}

}  // namespace paint
