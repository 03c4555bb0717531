#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the resume subsystem's component (LevelResume).
void registerResumeComponents(engine::ComponentRegistry& registry);

}  // namespace game
