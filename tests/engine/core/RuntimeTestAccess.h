#pragma once
// The runtime's knobs that only tests turn, kept out of its public interface.

#include "engine/core/Runtime.h"

namespace engine {

struct RuntimeTestAccess {
    // Background loads are held at least this long (real time): what a slow device does.
    static void setSimulatedLoadSeconds(Runtime& runtime, double seconds) {
        runtime.simulatedLoadSeconds_ = seconds;
    }
};

}  // namespace engine
