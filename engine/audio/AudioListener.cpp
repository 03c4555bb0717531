/*
 * Finds the listener through the runtime's AudioSystem and keeps its volume a number.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/services/Log.h"

namespace engine {

AudioListener& AudioListener::of(Runtime& runtime) {
    return AudioSystem::of(runtime).listener();
}

void AudioListener::setVolume(float volume) {
    // Must come before the clamp, whose comparisons are false for NaN and would let it through.
    if (std::isnan(volume)) {
        Log::get().warning("audio listener: volume must be a number from 0 to 1; kept at " +
                           std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
