#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/core/SessionInstance.h"

namespace game {

// The game's shared clips, on the audio manager's object. Every clip field starts as the clip
// of the same name in the clip library ("GPMusic", ...), which is made from a built-in recipe
// when content has not defined it, so a manager works without any authored clip; a scene may
// set any of them to another clip.
class AudioClipSources : public engine::Component {
    KORVANE_COMPONENT(AudioClipSources)

    static inline game::SessionInstance<AudioClipSources> Instance;

    // Main-menu music, played at volume 1.
    std::shared_ptr<engine::AudioClip> MMMusic = sharedClip("MMMusic");
    // Gameplay music, played at volume 0.35.
    std::shared_ptr<engine::AudioClip> GPMusic = sharedClip("GPMusic");
    // Button click, a one-shot at volume 0.5.
    std::shared_ptr<engine::AudioClip> UIClick = sharedClip("UIClick");
    // Level-complete jingle, a one-shot at volume 0.5.
    std::shared_ptr<engine::AudioClip> LevelComplete = sharedClip("LevelComplete");
    // An object has been washed clean, a one-shot at volume 1.
    std::shared_ptr<engine::AudioClip> ObjectiveComplete = sharedClip("ObjectiveComplete");

    // The volumes the callers play the shared clips at.
    static constexpr float kMMMusicVolume = 1.0f;
    static constexpr float kGPMusicVolume = 0.35f;
    static constexpr float kUIClickVolume = 0.5f;
    static constexpr float kLevelCompleteVolume = 0.5f;
    static constexpr float kObjectiveCompleteVolume = 1.0f;

    // Registers this registry in Instance unless one is registered.
    void CreateInstance();

    // The library's clip under `name`; for one of the five shared names that content has not
    // defined, the built-in clip is made and registered first. Null for any other unknown
    // name.
    static std::shared_ptr<engine::AudioClip> sharedClip(std::string_view name);

    static void describe(engine::ComponentTypeBuilder<AudioClipSources>& t);
};

}  // namespace game
