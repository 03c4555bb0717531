/*
 * Keeps the list of sources and, once a frame, gathers their voices into one AudioMixFrame, passes
 * it to the backend and then moves playback on. Voices are gathered before anything advances, so
 * the backend sees positions as they stand at the start of the frame's stretch of time.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& /*runtime*/) : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::of(Runtime& runtime) {
    return runtime.system<AudioSystem>();
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ must not become null here, since report() and endOfFrame() dereference it directly.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

std::vector<AudioSource*> AudioSystem::sources() const {
    std::vector<AudioSource*> live;
    for (const Ref<AudioSource>& ref : sources_) {
        if (AudioSource* s = ref.get())
            live.push_back(s);
    }
    return live;
}

void AudioSystem::add(AudioSource& source) {
    // Removing first keeps a source listed once; adding it again moves it to the end.
    remove(source);
    sources_.push_back(refTo(&source));
}

void AudioSystem::remove(AudioSource& source) {
    std::erase_if(sources_, [&source](const Ref<AudioSource>& ref) {
        return ref.empty() || ref.get() == &source;
    });
}

void AudioSystem::endOfFrame(Runtime& runtime) {
    const double seconds = runtime.time().unscaledDeltaTime();
    AudioMixFrame frame;
    frame.frame = runtime.frameCount();
    frame.time = runtime.time().unscaledTime();
    frame.seconds = seconds > 0.0 ? seconds : 0.0;
    const std::vector<AudioSource*> live = sources();
    for (const AudioSource* source : live) {
        if (source->isLive())
            source->collectVoices(frame.voices, listener_);
    }
    backend_->onFrame(frame);
    // A copy was taken above: a backend or an event must not change what moves this frame.
    for (AudioSource* source : live) {
        // Asked again because onFrame() or an earlier advance() may have changed which sources are
        // live.
        if (source->isLive())
            source->advance(frame.seconds, listener_.paused());
    }
}

}  // namespace engine
