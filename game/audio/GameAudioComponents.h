#pragma once

namespace engine {
class ComponentRegistry;
}

// Lets scene files name AudioManager and AudioClipSources. (Named apart from the engine's
// registerAudioComponents, which registers AudioSource and friends.)
void registerGameAudioComponents(engine::ComponentRegistry& registry);
