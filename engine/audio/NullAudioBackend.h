#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Hears nothing: the default backend, so playback positions advance with no device at all.
class NullAudioBackend : public AudioBackend {
  public:
    void onEvent(const AudioEvent&) override {}
    void onFrame(const AudioMixFrame&) override {}
};

}  // namespace engine
