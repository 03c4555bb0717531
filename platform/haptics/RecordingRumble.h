#pragma once
// The rumble device of a headless run and of tests: keeps every rumble it was asked for.

#include <vector>

#include "platform/haptics/RumbleDevice.h"

namespace platform {

class RecordingRumble final : public RumbleDevice {
  public:
    struct Pulse {
        float strength;
        float seconds;
    };
    void rumble(float strength, float seconds) override { pulses.push_back({strength, seconds}); }
    std::vector<Pulse> pulses;
};

}  // namespace platform
