#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine {

// Everything that sounds during one frame: the frame's real (unscaled) time and every voice
// that exists at its end, held ones included, in the order their sources became live (a
// source's own clip before its one-shots). A voice that is gone from the list has ended.
struct AudioMixFrame {
    std::int64_t frame = 0;  // the runtime's frame count
    double time = 0.0;       // real time at the end of the frame
    double seconds = 0.0;    // how much audio the frame covers: its unscaled delta time
    std::vector<AudioVoice> voices;
};

}  // namespace engine
