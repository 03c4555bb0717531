#pragma once
// The toasts waiting to be shown, one at a time in the order they were asked for, as the
// phone's toast service does: a long toast stays 3.5 s, a short one 2 s, then the next one
// starts. Time is real time, handed in by the main loop with update(), so toasts keep going
// while the game is paused. The sink (not owned; it must outlive the queue) hears of each
// toast as it starts; the window draws current() with its secondsLeft().

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/toast/Toast.h"

namespace platform {

class ToastSink;

class ToastQueue {
  public:
    explicit ToastQueue(ToastSink* sink = nullptr) : sink_(sink) {}

    // Where toasts go from now on (not owned; null: nowhere).
    void setSink(ToastSink* sink) { sink_ = sink; }
    // Queues the toast; it shows at once when none is showing. An empty text is ignored.
    void show(std::string text, ToastLength length);
    // Advances the toast on screen by real seconds; starts the next one when it ends.
    void update(double realDeltaSeconds);

    // The toast on screen, if any.
    const Toast* current() const { return showing_ ? &*showing_ : nullptr; }
    double secondsLeft() const { return showing_ ? left_ : 0.0; }
    // Toasts waiting behind the one on screen.
    std::size_t waiting() const { return queue_.size(); }

  private:
    void startNext();

    ToastSink* sink_;
    std::optional<Toast> showing_;
    double left_ = 0.0;
    std::deque<Toast> queue_;
};

}  // namespace platform
