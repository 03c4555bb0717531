#include "game/audio/AudioClipSources.h"

#include <string>

#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioClipSynth.h"

namespace game {

namespace {

// The built-in sound of a shared clip, for runs whose content has not defined it.
std::shared_ptr<engine::AudioClip> builtInClip(std::string_view name) {
    using Synth = engine::AudioClipSynth;
    const std::string clipName(name);
    if (name == "MMMusic") {
        Synth::Music music;
        music.seed = 1;
        music.tempo = 96.0f;
        music.seconds = 10.0f;  // four bars at 96 bpm: loops without a seam
        return Synth::music(music, clipName);
    }
    if (name == "GPMusic") {
        Synth::Music music;
        music.seed = 2;
        music.root = 196.0f;
        return Synth::music(music, clipName);
    }
    if (name == "UIClick")
        return Synth::click(Synth::Click{}, clipName);
    if (name == "LevelComplete")
        return Synth::jingle(Synth::Jingle{}, clipName);
    if (name == "ObjectiveComplete") {
        Synth::Jingle jingle;
        jingle.notes = {783.99f, 1046.5f};
        jingle.noteSeconds = 0.08f;
        jingle.tail = 0.2f;
        return Synth::jingle(jingle, clipName);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::AudioClip> AudioClipSources::sharedClip(std::string_view name) {
    if (auto defined = engine::AudioClipLibrary::named(name))
        return defined;
    auto made = builtInClip(name);
    if (!made)
        return nullptr;
    engine::AudioClipLibrary::add(std::string(name), made);
    // Another thread may have defined the name meanwhile; the library's clip is the one
    // every holder must share.
    return engine::AudioClipLibrary::named(name);
}

void AudioClipSources::describe(engine::ComponentTypeBuilder<AudioClipSources>& t) {
    t.field("MMMusic", &AudioClipSources::MMMusic)
        .field("GPMusic", &AudioClipSources::GPMusic)
        .field("UIClick", &AudioClipSources::UIClick)
        .field("LevelComplete", &AudioClipSources::LevelComplete)
        .field("ObjectiveComplete", &AudioClipSources::ObjectiveComplete)
        .operation("CreateInstance", &AudioClipSources::CreateInstance);
}

void AudioClipSources::CreateInstance() {
    if (!Instance)
        Instance = engine::refTo(this);
}

}  // namespace game
