#pragma once

#include "engine/reflect/FieldList.h"

namespace engine {

// A number of particles born at once at a time of the emission cycle, optionally repeated:
//   {"time": 0.5, "count": 20, "cycles": 3, "interval": 0.1, "probability": 1}
struct ParticleBurst {
    float time = 0.0f;         // seconds into the cycle
    int count = 30;            // particles per repetition
    int cycles = 1;            // repetitions per emission cycle; 0 repeats until the cycle ends
    float interval = 0.01f;    // seconds between repetitions (at least 0.001)
    float probability = 1.0f;  // chance that a repetition happens at all

    static constexpr float kMinimumInterval = 0.001f;

    static void describeFields(FieldList<ParticleBurst>& fields);
};

}  // namespace engine
