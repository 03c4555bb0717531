#pragma once

namespace engine {
class ComponentRegistry;
}

namespace paint {

// Makes every paint component class known to scene files.
void registerPaintComponents(engine::ComponentRegistry& registry);

}  // namespace paint
