#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace game {

// Chainable helpers for any audio source that honour the saved SoundOn switch:
//   AudioExtension::SetPitch(AudioExtension::XPlay(source, clip, 0.8f), 1.2f);
class AudioExtension {
  public:
    // With sound on: stops the source if it plays, rewinds, sets clip and volume and plays;
    // with sound off the source is left untouched.
    static engine::AudioSource& XPlay(engine::AudioSource& source,
                                      std::shared_ptr<engine::AudioClip> clip, float volume);
    // With sound on: `clip` once on the source at `volume`.
    static void XPlayOneShot(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip,
                             float volume);
    static engine::AudioSource& SetLoop(engine::AudioSource& source, bool value);
    static engine::AudioSource& SetVolume(engine::AudioSource& source, float volume);
    static engine::AudioSource& SetPitch(engine::AudioSource& source, float pitch);
};

}  // namespace game
