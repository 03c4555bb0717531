#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/persistence/DataVisualizer.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<DataManagementX::DataVisualizer>();
}

}  // namespace game
