/*
 * Adds the particle system component type to the registry that the caller passes in.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void registerParticleComponents(ComponentRegistry& registry) {
    registry.add<ParticleSystem>();
}

}  // namespace engine
