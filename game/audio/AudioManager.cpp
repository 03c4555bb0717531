/*
 * Owns the game's music and effects sources on one object that outlives scene loads, and applies
 * the saved music and sound switches to them. Music is handled as a wish: PlayMusic records the
 * clip and volume even while music is off, and SetMusicOn starts the recorded clip later. Effects
 * have no such memory, so one requested while sound is off is dropped. The sources exist only
 * after onCreate, and the methods that use them do nothing without them.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/persistence/GameData.h"

namespace game {

void AudioManager::describe(engine::ComponentTypeBuilder<AudioManager>& t) {
    t.executionOrder(-1000)
        .require<AudioClipSources>()
        .field("MusicSource", &AudioManager::MusicSource)
        .field("SFXSource", &AudioManager::SFXSource)
        .operation("StopMusic", &AudioManager::StopMusic)
        .operation("StopSFX", &AudioManager::StopSFX);
}

bool AudioManager::SfxIsOn() {
    return GameData::Instance().SoundOn;
}

void AudioManager::onCreate() {
    if (Instance) {
        // A copy brought along by a later scene: the first manager stays in charge.
        runtime().destroy(object());
        // Leaves before the sources are made and the clips registered, so a copy never replaces
        // the first manager's clip registry.
        return;
    }
    Instance = engine::refTo(this);
    runtime().keepAcrossLoads(object());

    engine::AudioSource* music = makeSource("MusicSource");
    engine::AudioSource* sfx = makeSource("SFXSource");
    music->loop = true;
    MusicSource = engine::refTo(music);
    SFXSource = engine::refTo(sfx);

    if (auto* clips = getComponent<AudioClipSources>())
        clips->CreateInstance();
}

engine::AudioSource* AudioManager::makeSource(const char* name) {
    engine::SceneObject& child = object().scene().createObject(name, &transform());
    auto* source = child.addComponent<engine::AudioSource>();
    // Sources start only through the play methods, which check the switches, and keep sounding
    // while the listener is paused.
    source->playOnAwake = false;
    source->ignoreListenerPause = true;
    return source;
}

void AudioManager::PlayMusic(std::shared_ptr<engine::AudioClip> clip, float volume,
                             bool ReturnIfAlreadyPlaying) {
    // A null clip changes nothing: the current music plays on and the recorded wish stays.
    if (!clip)
        return;
    // Recorded before the switch is tested. A clip requested at 0.35 while music is off is silent
    // now, and SetMusicOn(true) starts it at 0.35.
    wantedMusic_ = clip;
    wantedMusicVolume_ = volume;
    if (!GameData::Instance().MusicOn)
        return;
    engine::AudioSource* source = MusicSource.get();
    if (!source)
        return;
    // The assigned clip decides, not whether it is audible: after StopMusic the clip is
    // cleared, so the same music starts again.
    if (ReturnIfAlreadyPlaying && source->clip() == clip)
        return;
    startMusic(std::move(clip), volume);
}

void AudioManager::startMusic(std::shared_ptr<engine::AudioClip> clip, float volume) {
    engine::AudioSource* source = MusicSource.get();
    if (!source)
        return;
    source->stop();
    source->setTime(0.0);
    source->setClip(std::move(clip));
    source->volume = volume;
    source->loop = true;
    source->play();
}

void AudioManager::StopMusic() {
    // Dropping the wish is what sets this apart from SetMusicOn(false): switching music on
    // afterwards starts nothing.
    wantedMusic_.reset();
    engine::AudioSource* source = MusicSource.get();
    if (!source)
        return;
    source->stop();
    source->setTime(0.0);
    source->setClip(nullptr);
}

void AudioManager::PlaySFX(std::shared_ptr<engine::AudioClip> clip, bool loop, float volume,
                           float pitch) {
    if (!SfxIsOn())
        return;
    engine::AudioSource* source = SFXSource.get();
    if (!source || !clip)
        return;
    // There is one effects source, so a new sound takes over the clip, volume, pitch and loop
    // setting of the one before.
    source->volume = volume;
    source->pitch = pitch;
    source->loop = loop;
    source->setClip(std::move(clip));
    source->setTime(0.0);
    source->play();
}

void AudioManager::PlaySFXOneShot(std::shared_ptr<engine::AudioClip> clip, float volume) {
    if (!SfxIsOn())
        return;
    engine::AudioSource* source = SFXSource.get();
    if (!source || !clip)
        return;
    source->playOneShot(std::move(clip), volume);
}

bool AudioManager::isSFXPlaying() const {
    // Answers false whenever the switch is off, without looking at the source.
    if (!SfxIsOn())
        return false;
    const engine::AudioSource* source = SFXSource.get();
    return source && source->isPlaying();
}

void AudioManager::StopSFX() {
    engine::AudioSource* source = SFXSource.get();
    if (!source)
        return;
    // The clip stays assigned, unlike in StopMusic; PlaySFX sets its own clip before playing.
    source->stop();
    source->setTime(0.0);
}

void AudioManager::SetMusicOn(bool on) {
    GameData::Instance().MusicOn = on;
    // Saved before the source is looked up, so the choice is kept even when there is no source to
    // act on.
    GameData::Save();
    engine::AudioSource* source = MusicSource.get();
    if (!source)
        return;
    if (!on) {
        // The wish stays: switching music on again starts it.
        source->stop();
        source->setTime(0.0);
        source->setClip(nullptr);
    } else if (wantedMusic_ && source->clip() != wantedMusic_) {
        // Reached only if the wanted clip is not already assigned, so switching on twice does not
        // restart the music.
        startMusic(wantedMusic_, wantedMusicVolume_);
    }
}

void AudioManager::SetSoundOn(bool on) {
    GameData::Instance().SoundOn = on;
    GameData::Save();
    // Switching sound on restarts nothing; a looping effect has to be requested again.
    if (!on)
        StopSFX();
}

}  // namespace game
