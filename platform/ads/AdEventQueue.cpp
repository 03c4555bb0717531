#include "platform/ads/AdEventQueue.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Frame times add up with rounding (60 frames of 1/60 s fall short of 1 s by a hair); an
// event due within a microsecond counts as due.
constexpr double kTolerance = 1e-6;
}  // namespace

void AdEventQueue::after(double seconds, std::function<void()> event) {
    events_.push_back(Pending{now_ + std::max(0.0, seconds), next_++, std::move(event)});
}

void AdEventQueue::advance(double realDeltaSeconds) {
    if (realDeltaSeconds > 0.0)
        now_ += realDeltaSeconds;
    for (;;) {
        auto earliest = events_.end();
        for (auto it = events_.begin(); it != events_.end(); ++it) {
            if (it->due <= now_ + kTolerance &&
                (earliest == events_.end() || it->due < earliest->due ||
                 (it->due == earliest->due && it->order < earliest->order)))
                earliest = it;
        }
        if (earliest == events_.end())
            return;
        std::function<void()> event = std::move(earliest->event);
        events_.erase(earliest);
        event();
    }
}

}  // namespace platform
