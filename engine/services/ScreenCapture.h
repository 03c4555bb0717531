#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ScreenImage.h"

namespace engine {

// How a capture ended: the frame's picture, or why there is none.
struct ScreenCaptureResult {
    bool ok = false;
    ScreenImage image;
    std::string error;
};

// One asked-for capture. Done once the next frame has been drawn (or could not be).
class ScreenCaptureRequest {
  public:
    bool done() const { return done_; }
    bool succeeded() const { return done_ && result_.ok; }
    // Valid once done().
    const ScreenCaptureResult& result() const { return result_; }

  private:
    friend class ScreenCapture;
    bool done_ = false;
    ScreenCaptureResult result_;
    std::function<void(const ScreenCaptureResult&)> onDone_;
};

// The runtime's screen capture. The game asks for a picture of the next frame drawn; the
// renderer that draws that frame hands its pixels over (UI included), and the request is
// answered right after the frame was drawn, on the main thread. A runtime without a renderer
// (headless) answers every request with a failure at the point where the frame would have been
// drawn, so waiting code always hears back.
//
// For the runtime: beginDraw() before the renderer runs, endDraw() after it. For the renderer:
// wanted() tells whether to read this frame back, provide() hands it over.
class ScreenCapture {
  public:
    using Callback = std::function<void(const ScreenCaptureResult&)>;

    // A capture of the next frame drawn (a request made while a frame is being drawn gets the
    // frame after it). `onDone` (optional) runs once, when the request is answered.
    std::shared_ptr<const ScreenCaptureRequest> request(Callback onDone = {});
    // Requests not answered yet.
    std::size_t pendingCount() const { return pending_.size(); }

    // The last frame the renderer drew, at once, when the renderer keeps its frames readable;
    // otherwise a failure saying why.
    ScreenCaptureResult lastFrame() const;
    // Set by the runtime from its renderer; empty without one. Returns an empty image when
    // there is no drawn frame to give.
    void setLastFrameReader(std::function<ScreenImage()> reader) {
        lastFrameReader_ = std::move(reader);
    }

    // Whether the frame being drawn must be read back.
    bool wanted() const { return drawing_ > 0; }
    // The frame being drawn, for every request it answers.
    void provide(ScreenImage image);

    void beginDraw();
    // Answers the requests the frame was drawn for; `renderer` says whether one drew it (what
    // the failure says when no picture came).
    void endDraw(bool renderer);

  private:
    std::vector<std::shared_ptr<ScreenCaptureRequest>> pending_;
    // How many of the oldest pending requests the frame being drawn answers.
    std::size_t drawing_ = 0;
    bool provided_ = false;
    ScreenImage frame_;
    std::function<ScreenImage()> lastFrameReader_;
};

}  // namespace engine
