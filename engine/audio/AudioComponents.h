#pragma once

namespace engine {

class ComponentRegistry;

// Registers the audio components (AudioSource) for scene files.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
