#pragma once

namespace engine {

class ComponentRegistry;

// Registers the particle components (ParticleSystem) for scene files.
void registerParticleComponents(ComponentRegistry& registry);

}  // namespace engine
