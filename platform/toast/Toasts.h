#pragma once
// The runtime's toast service, made on first use (Toasts::of(runtime)): a ToastQueue that
// advances after the per-frame work of every frame by the frame's real seconds (toasts run
// on while the game is paused). Headless, each toast is a log line (LogToastSink); the
// window sets its own sink, which draws the message box.

#include <string>
#include <utility>

#include "engine/core/RuntimeSystem.h"
#include "platform/toast/LogToastSink.h"
#include "platform/toast/ToastQueue.h"

namespace platform {

class Toasts final : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Toasts;

    static Toasts& of(engine::Runtime& runtime);

    explicit Toasts(engine::Runtime&) : queue_(&logSink_) {}

    void show(std::string text, ToastLength length) { queue_.show(std::move(text), length); }
    ToastQueue& queue() { return queue_; }
    // Not owned; must outlive the service. Null goes back to the log line.
    void setSink(ToastSink* sink) { queue_.setSink(sink ? sink : &logSink_); }

    void afterUpdate(engine::Runtime& runtime) override;

  private:
    LogToastSink logSink_;
    ToastQueue queue_;
};

}  // namespace platform
