/*
 * Queues capture requests and answers them once a frame has been drawn. beginDraw() fixes how many
 * of the oldest requests the frame serves, provide() stores its pixels, and endDraw() gives those
 * requests one common outcome and runs their callbacks. lastFrame() bypasses the queue and asks
 * the reader directly.
 */
#include "engine/services/ScreenCapture.h"

#include <exception>
#include <utility>

#include "engine/services/Log.h"

namespace engine {

std::shared_ptr<const ScreenCaptureRequest> ScreenCapture::request(Callback onDone) {
    auto request = std::make_shared<ScreenCaptureRequest>();
    request->onDone_ = std::move(onDone);
    pending_.push_back(request);
    return request;
}

ScreenCaptureResult ScreenCapture::lastFrame() const {
    ScreenCaptureResult result;
    if (!lastFrameReader_) {
        result.error = "no renderer draws frames (headless run): there is no screen to capture";
        return result;
    }
    result.image = lastFrameReader_();
    result.ok = result.image.complete();
    if (!result.ok) {
        result.image = {};
        result.error = "the renderer has no drawn frame to give";
    }
    return result;
}

void ScreenCapture::beginDraw() {
    // Later requests are appended behind this count: with 2 pending now and 1 added during the
    // draw, endDraw() answers 2 and leaves 1 for the next frame.
    drawing_ = pending_.size();
    provided_ = false;
    frame_ = {};
}

void ScreenCapture::provide(ScreenImage image) {
    // With no request to serve, the pixels are dropped instead of being held.
    if (drawing_ == 0)
        return;
    frame_ = std::move(image);
    provided_ = true;
}

void ScreenCapture::endDraw(bool renderer) {
    const std::size_t count = drawing_;
    drawing_ = 0;
    if (count == 0)
        return;
    ScreenCaptureResult result;
    if (provided_ && frame_.complete()) {
        result.ok = true;
        result.image = std::move(frame_);
    } else if (!renderer) {
        result.error = "no renderer draws frames (headless run): there is no screen to capture";
    } else {
        result.error = "the renderer did not read the frame back";
    }
    frame_ = {};
    provided_ = false;
    // Taken out first: a callback may ask for another capture, which then waits for the next
    // frame.
    std::vector<std::shared_ptr<ScreenCaptureRequest>> answered(
        pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
    // Results are filled in for the whole group before the first callback runs, so a callback that
    // looks at another request of this frame finds it done.
    for (const auto& r : answered) {
        r->result_ = result;
        r->done_ = true;
    }
    for (const auto& r : answered) {
        if (!r->onDone_)
            continue;
        auto onDone = std::move(r->onDone_);
        try {
            onDone(r->result_);
        } catch (const std::exception& e) {
            Log::get().error(std::string("screen capture: a capture's receiver failed: ") +
                             e.what());
        }
    }
}

}  // namespace engine
