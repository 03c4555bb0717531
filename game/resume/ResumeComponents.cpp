/*
 * Registers LevelResume with the component registry, so that it can be created by name.
 */
#include "game/resume/ResumeComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/resume/LevelResume.h"

namespace game {

void registerResumeComponents(engine::ComponentRegistry& registry) {
    registry.add<LevelResume>();
}

}  // namespace game
