#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Lets scene files name the washer's components (WM_Spray, WM_Attachment, ...).
void registerWasherComponents(engine::ComponentRegistry& registry);

}  // namespace game
