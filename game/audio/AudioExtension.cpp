/*
 * Plays clips on a source the caller supplies, provided the saved sound switch is on. The setters
 * ignore that switch and return the source so that calls can be chained.
 */
#include "game/audio/AudioExtension.h"

#include "game/audio/AudioManager.h"

namespace game {

engine::AudioSource& AudioExtension::XPlay(engine::AudioSource& source,
                                           std::shared_ptr<engine::AudioClip> clip, float volume) {
    if (!AudioManager::SfxIsOn())
        return source;
    if (source.isPlaying())
        source.stop();
    source.setTime(0.0);
    source.setClip(std::move(clip));
    source.volume = volume;
    // With a null clip the source ends up stopped and without a clip, so the call silences it.
    if (source.clip())
        source.play();
    return source;
}

void AudioExtension::XPlayOneShot(engine::AudioSource& source,
                                  std::shared_ptr<engine::AudioClip> clip, float volume) {
    // The switch is read at the start of each call; turning it off later does not stop a sound
    // already begun here.
    if (!AudioManager::SfxIsOn() || !clip)
        return;
    source.playOneShot(std::move(clip), volume);
}

engine::AudioSource& AudioExtension::SetLoop(engine::AudioSource& source, bool value) {
    source.loop = value;
    return source;
}

engine::AudioSource& AudioExtension::SetVolume(engine::AudioSource& source, float volume) {
    source.volume = volume;
    return source;
}

engine::AudioSource& AudioExtension::SetPitch(engine::AudioSource& source, float pitch) {
    source.pitch = pitch;
    return source;
}

}  // namespace game
