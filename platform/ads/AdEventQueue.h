#pragma once
// The events a simulated network has promised, each due after some seconds of real time.
// advance() runs those that are due, earliest first (ties in the order they were queued),
// from the caller's thread, which is the game's main loop. An event queued by a running event
// with no delay runs in the same advance().

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class AdEventQueue {
  public:
    void after(double seconds, std::function<void()> event);
    void advance(double realDeltaSeconds);
    bool empty() const { return events_.empty(); }

  private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> event;
    };

    double now_ = 0.0;
    std::uint64_t next_ = 0;
    std::vector<Pending> events_;
};

}  // namespace platform
