#pragma once

namespace engine {

class ComponentRegistry;

// Registers the audio components (AudioSource) for scene files, and has the scene loader
// synthesise a scene's clips side by side before it builds the scene.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
