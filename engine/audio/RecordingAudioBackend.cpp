/*
 * Stores each frame over the one before, so renderLastFrame() mixes only the newest, while events
 * pile up until clearEvents(). Filtering by kind returns copies in the order the events arrived.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void RecordingAudioBackend::onFrame(const AudioMixFrame& frame) {
    lastFrame_ = frame;
    ++framesSeen_;
}

std::vector<AudioEvent> RecordingAudioBackend::events(AudioEventKind kind) const {
    std::vector<AudioEvent> found;
    for (const AudioEvent& e : events_) {
        if (e.kind == kind)
            found.push_back(e);
    }
    return found;
}

std::vector<float> RecordingAudioBackend::renderLastFrame(int sampleRate, int channels) const {
    return AudioMixer::render(lastFrame_, sampleRate, channels);
}

}  // namespace engine
