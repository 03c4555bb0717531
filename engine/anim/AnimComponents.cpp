/*
 * Makes two animation component types known to the registry the caller passes in, keeping no state
 * itself.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/SequencePlayer.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<SequencePlayer>();
    registry.add<LegacyAnimation>();
}

}  // namespace engine
