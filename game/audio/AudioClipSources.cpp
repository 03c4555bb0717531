#include "game/audio/AudioClipSources.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/services/WorkerPool.h"

namespace game {

namespace {

// The built-in sound of a shared clip, for runs whose content has not defined it.
//
// The levels are set for the volumes the callers play them at, so that what is heard sits
// at one mix: either music about -20 dBFS RMS (0.1), the washer's spray a few dB above it,
// the object's reward as loud as the spray it plays over, the level's jingle (alone, as the
// music stops) above the music, and nothing near full scale. The music recipe's peak is about
// twice its RMS, so the gameplay music (played at 0.35) peaks at 0.62 and the menu music
// (played at 1) at 0.22.
std::shared_ptr<engine::AudioClip> builtInClip(std::string_view name) {
    using Synth = engine::AudioClipSynth;
    const std::string clipName(name);
    if (name == "MMMusic") {
        Synth::Music music;
        music.seed = 1;
        music.tempo = 96.0f;
        music.seconds = 10.0f;  // four bars at 96 bpm: loops without a seam
        music.amplitude = 0.22f;
        return Synth::music(music, clipName);
    }
    if (name == "GPMusic") {
        Synth::Music music;
        music.seed = 2;
        music.root = 196.0f;
        music.amplitude = 0.62f;
        return Synth::music(music, clipName);
    }
    if (name == "UIClick")
        return Synth::click(Synth::Click{}, clipName);
    if (name == "LevelComplete") {
        // A bright run up two octaves of C major whose notes ring on into the final chord.
        Synth::Jingle jingle;
        jingle.notes = {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f};
        jingle.noteSeconds = 0.11f;
        jingle.ring = 0.9f;
        jingle.tail = 0.7f;
        jingle.brightness = 0.6f;
        jingle.amplitude = 1.0f;  // played at 0.5: peaks at 0.5 over a silent bed
        return Synth::jingle(jingle, clipName);
    }
    if (name == "ObjectiveComplete") {
        // Three quick rising notes with a glint, over the spray.
        Synth::Jingle jingle;
        jingle.notes = {783.99f, 1046.5f, 1318.5f};
        jingle.noteSeconds = 0.07f;
        jingle.ring = 0.25f;
        jingle.tail = 0.3f;
        jingle.brightness = 0.7f;
        jingle.amplitude = 0.9f;
        return Synth::jingle(jingle, clipName);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<engine::AudioClip> AudioClipSources::sharedClip(std::string_view name) {
    if (auto defined = engine::AudioClipLibrary::named(name))
        return defined;
    constexpr std::array<std::string_view, 5> kShared{"MMMusic", "GPMusic", "UIClick",
                                                      "LevelComplete", "ObjectiveComplete"};
    if (std::find(kShared.begin(), kShared.end(), name) == kShared.end())
        return nullptr;
    // The first one asked for: every shared clip content has not defined is made now, side by
    // side on the workers (the two music beds are long), rather than one after another.
    std::vector<std::string_view> missing;
    for (std::string_view shared : kShared) {
        if (!engine::AudioClipLibrary::has(shared))
            missing.push_back(shared);
    }
    std::vector<std::shared_ptr<engine::AudioClip>> made(missing.size());
    engine::WorkerPool::shared().runAll(missing.size(),
                                        [&](std::size_t i) { made[i] = builtInClip(missing[i]); });
    for (std::size_t i = 0; i < missing.size(); ++i)
        engine::AudioClipLibrary::add(std::string(missing[i]), made[i]);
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
