#pragma once
// When an analytics event happened: the frame number and the game (scaled) time. Services get
// a clock that reads these from the runtime, so they can be tested without one.

#include <cstdint>
#include <functional>

namespace platform {

struct EventStamp {
    std::int64_t frame = 0;
    double time = 0.0;
};

using EventClock = std::function<EventStamp()>;

}  // namespace platform
