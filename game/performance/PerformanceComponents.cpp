#include "game/performance/PerformanceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/performance/PerformanceAdapter.h"

void registerPerformanceComponents(engine::ComponentRegistry& registry) {
    registry.add<PerformanceAdapter>();
}
