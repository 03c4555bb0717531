#pragma once

namespace engine {

class ComponentRegistry;

// Registers the animation components (SequencePlayer, LegacyAnimation) for scene files.
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace engine
