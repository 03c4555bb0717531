/*
 * Adds the two game audio component types to the registry passed in and keeps nothing itself.
 */
#include "game/audio/GameAudioComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/audio/AudioClipSources.h"
#include "game/audio/AudioManager.h"

namespace game {

void registerGameAudioComponents(engine::ComponentRegistry& registry) {
    registry.add<AudioClipSources>();
    registry.add<AudioManager>();
}

}  // namespace game
