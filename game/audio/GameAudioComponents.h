#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name AudioManager and AudioClipSources. (Named apart from the engine's
// registerAudioComponents, which registers AudioSource and friends.)
void registerGameAudioComponents(engine::ComponentRegistry& registry);

}  // namespace game
