#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class AudioSource;
class Runtime;

// Runs the runtime's audio: owns the listener and the backend, and at the end of every frame
// hands the backend the frame's voices (AudioMixFrame) and then moves every live source's
// playback on by the frame's real (unscaled) time. Sources take part while they are live, in
// the order they became live. Events (play, stop, ...) reach the backend as they happen.
// Without a backend set, sound goes to a NullAudioBackend.
class AudioSystem : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::Audio;
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // The runtime's audio system, made on first use.
    static AudioSystem& of(Runtime& runtime);

    AudioListener& listener() { return listener_; }
    const AudioListener& listener() const { return listener_; }

    // Replaces the backend; null puts back the NullAudioBackend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Makes a backend of type B in place and returns it (owned by the system).
    template <class B, class... Args>
    B& useBackend(Args&&... args) {
        auto backend = std::make_unique<B>(std::forward<Args>(args)...);
        B& ref = *backend;
        setBackend(std::move(backend));
        return ref;
    }
    AudioBackend& backend() { return *backend_; }

    // The live sources, in the order they became live.
    std::vector<AudioSource*> sources() const;

    void endOfFrame(Runtime& runtime) override;

  private:
    friend class AudioSource;

    void add(AudioSource& source);
    void remove(AudioSource& source);
    std::uint64_t nextVoice() { return ++lastVoice_; }
    void report(const AudioEvent& event) { backend_->onEvent(event); }

    AudioListener listener_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::uint64_t lastVoice_ = 0;
};

}  // namespace engine
