#include "paint/TextureReader.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "paint/ReadbackJob.h"
#include "paint/ReadbackWorkers.h"

namespace paint {

namespace {

std::atomic<bool> failNextAsyncRead{false};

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
    texture_ = std::move(texture);
    steps_ = std::max(downsampleSteps, 0);
    full_ = {texture_->width(), texture_->height()};
    shrunk_ = TexelShrinker::sizeAfter(full_.width, full_.height, steps_);
    requested_ = true;

    if (!async) {
        readDirectly();
        return true;
    }
    const bool fail = failNextAsyncRead.exchange(false);
    // Like a graphics device, an asynchronous readback is never ready in the frame it was
    // asked for: the first update() after the request only lets it run. This also keeps
    // headless runs the same from one run to the next.
    justRequested_ = true;
    try {
        if (!job_)
            job_ = std::make_shared<ReadbackJob>();
        job_->prepare(texture_->data(), full_.width, full_.height, steps_, fail);
        ReadbackWorkers::shared().submit(job_);
    } catch (const std::exception& e) {
        // No snapshot or no worker: update() reads the texture directly instead.
        engine::Log::get().warning(std::string("TextureReader: asynchronous readback failed (") +
                                   e.what() + "); reading directly");
        if (job_)
            job_->markFailed();
        else
            readDirectly();
    }
    return true;
}

void TextureReader::update() {
    if (!requested_ || !job_ || delivering_ > 0)
        return;
    if (justRequested_) {
        justRequested_ = false;
        return;
    }
    switch (job_->state()) {
        case ReadbackJob::State::Done: {
            const auto rgba = job_->result();
            allocations_ += job_->takeAllocations();
            TexelShrinker::fit(result_, rgba.size(), allocations_);
            std::copy(rgba.begin(), rgba.end(), result_.begin());
            shrunk_ = job_->size();
            deliver();
            break;
        }
        case ReadbackJob::State::Failed:
            allocations_ += job_->takeAllocations();
            readDirectly();
            break;
        case ReadbackJob::State::Idle:
        case ReadbackJob::State::Running:
            break;
    }
}

int TextureReader::sizeRatio() const {
    if (shrunk_.width <= 0 || shrunk_.height <= 0)
        return 0;
    return (full_.width / shrunk_.width) * (full_.height / shrunk_.height);
}

int TextureReader::subscribe(Callback callback) {
    if (!callback)
        return 0;
    const int id = nextId_++;
    subscribers_.push_back({id, std::make_shared<const Callback>(std::move(callback))});
    return id;
}

void TextureReader::unsubscribe(int id) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [id](const Subscriber& s) { return s.id == id; });
    if (it == subscribers_.end())
        return;
    if (delivering_ > 0)
        it->callback.reset();  // the delivery loop compacts the list when it is done
    else
        subscribers_.erase(it);
}

void TextureReader::release() {
    // A running job keeps itself alive in the pool and is freed when it ends.
    job_.reset();
    texture_.reset();
    requested_ = false;
    full_ = {};
    shrunk_ = {};
    if (delivering_ == 0) {
        result_ = {};
        scratch_ = {};
    }
}

void TextureReader::failNextAsyncReadForTesting() {
    failNextAsyncRead.store(true);
}

void TextureReader::waitForPendingForTesting() {
    if (requested_ && job_)
        job_->waitUntilFinished();
    // Waiting stands for the frames a device takes: the result is ready at the next update().
    justRequested_ = false;
}

void TextureReader::readDirectly() {
    shrunk_ = TexelShrinker::shrink(texture_->data(), full_.width, full_.height, steps_, scratch_,
                                    result_, allocations_);
    deliver();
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
        std::shared_ptr<const Callback> callback = subscribers_[i].callback;
        if (!callback)
            continue;
        try {
            (*callback)(rgba, width, height);
        } catch (const std::exception& e) {
            engine::Log::get().error(std::string("TextureReader: a readback callback threw: ") +
                                     e.what());
        }
    }
    --delivering_;
    if (delivering_ == 0) {
        std::erase_if(subscribers_, [](const Subscriber& s) { return !s.callback; });
    }
}

}  // namespace paint
