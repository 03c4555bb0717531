/*
 * Adds PerformanceAdapter, the one type registered here, to the component registry it is given.
 */
#include "game/performance/PerformanceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/performance/PerformanceAdapter.h"

namespace game {

void registerPerformanceComponents(engine::ComponentRegistry& registry) {
    registry.add<PerformanceAdapter>();
}

}  // namespace game
