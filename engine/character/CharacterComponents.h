#pragma once

namespace engine {

class ComponentRegistry;

// Lets scene files name FirstPersonController.
void registerCharacterComponents(ComponentRegistry& registry);

}  // namespace engine
