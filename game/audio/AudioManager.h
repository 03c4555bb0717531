#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/audio/AudioClipSources.h"
#include "game/core/SessionInstance.h"

namespace game {

// The music and sound-effect service of the whole run. The first manager created is kept
// across scene loads; a copy brought along by a later scene removes its own object. It plays
// music on a looping "MusicSource" child and effects on an "SFXSource" child, both of which
// keep playing while the listener is paused, and only while the saved record's MusicOn and
// SoundOn allow (read at every call). The settings' switches go through SetMusicOn and
// SetSoundOn, which save the record and apply at once: music switched off stops, music
// switched on starts the music the game last asked for (the current scene's), and sound
// switched off silences the effects source.
class AudioManager : public engine::Component {
    KORVANE_COMPONENT(AudioManager)

    static inline game::SessionInstance<AudioManager> Instance;

    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> SFXSource;

    // SoundOn of the saved record.
    static bool SfxIsOn();

    // Starts `clip` from 0, looping, at `volume`, unless music is switched off, the clip is
    // empty, or ReturnIfAlreadyPlaying is set and the music source already holds this clip.
    void PlayMusic(std::shared_ptr<engine::AudioClip> clip, float volume,
                   bool ReturnIfAlreadyPlaying);
    // Stops the music, rewinds it and clears its clip (works with music switched off too).
    void StopMusic();
    // With sound on: the effects source plays `clip` from 0 with these settings.
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip, bool loop, float volume, float pitch);
    // With sound on: `clip` once on the effects source, mixed over what it plays.
    void PlaySFXOneShot(std::shared_ptr<engine::AudioClip> clip, float volume);
    // False with sound off; otherwise whether the effects source plays its clip.
    bool isSFXPlaying() const;
    // Stops the effects source and rewinds it.
    void StopSFX();

    // Stores MusicOn in the saved record and saves it; off stops the music now, on starts the
    // music last asked for by PlayMusic (unless StopMusic came after it).
    void SetMusicOn(bool on);
    // Stores SoundOn in the saved record and saves it; off stops the effects source now.
    void SetSoundOn(bool on);

    static void describe(engine::ComponentTypeBuilder<AudioManager>& t);

  protected:
    void onCreate() override;

  private:
    engine::AudioSource* makeSource(const char* name);
    // Puts `clip` on the music source from 0, looping, at `volume`.
    void startMusic(std::shared_ptr<engine::AudioClip> clip, float volume);

    // The music the game asks for now, kept while music is switched off so that switching
    // it on again can start it.
    std::shared_ptr<engine::AudioClip> wantedMusic_;
    float wantedMusicVolume_ = 1.0f;
};

}  // namespace game
