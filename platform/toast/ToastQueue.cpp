#include "platform/toast/ToastQueue.h"

#include <utility>

#include "platform/toast/ToastSink.h"

namespace platform {

void ToastQueue::show(std::string text, ToastLength length) {
    if (text.empty())
        return;
    queue_.push_back(Toast{std::move(text), length});
    if (!showing_)
        startNext();
}

void ToastQueue::update(double realDeltaSeconds) {
    if (!(realDeltaSeconds > 0.0))
        return;
    // A long frame may end several toasts; what is left of it counts for the next one.
    // Frame times add up with rounding: a toast with a microsecond left has ended.
    constexpr double kTolerance = 1e-6;
    double remaining = realDeltaSeconds;
    while (showing_ && remaining > 0.0) {
        if (remaining < left_ - kTolerance) {
            left_ -= remaining;
            return;
        }
        remaining = remaining > left_ ? remaining - left_ : 0.0;
        showing_.reset();
        startNext();
    }
}

void ToastQueue::startNext() {
    if (queue_.empty())
        return;
    showing_ = std::move(queue_.front());
    queue_.pop_front();
    left_ = showing_->seconds();
    if (sink_)
        sink_->shown(*showing_);
}

}  // namespace platform
