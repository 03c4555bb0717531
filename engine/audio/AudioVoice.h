#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// One voice as it stands in one frame: what a backend plays for the frame's stretch of time.
struct AudioVoice {
    std::uint64_t id = 0;  // as in the AudioEvents of this voice
    std::shared_ptr<AudioClip> clip;
    std::string source;     // name of the source's object
    double position = 0.0;  // seconds into the clip where this frame's audio starts
    float pitch = 1.0f;     // playback speed; the position moves by seconds × pitch
    float gain = 0.0f;      // effective volume, as in AudioEvent::volume
    bool loop = false;
    bool oneShot = false;
    // Paused by its source or by the listener: silent, and its position stands still.
    bool held = false;
};

}  // namespace engine
