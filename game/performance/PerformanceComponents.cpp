#include "game/performance/PerformanceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/performance/FPSDisplay.h"
#include "game/performance/MirrorShader.h"
#include "game/performance/PerformanceAdapter.h"
#include "game/performance/TestScript.h"
#include "game/performance/TextureOffset.h"

void registerPerformanceComponents(engine::ComponentRegistry& registry) {
    registry.add<PerformanceAdapter>();
    registry.add<MirrorShader>();
    registry.add<TextureOffset>();
    registry.add<FPSDisplay>();
    registry.add<TestScript>();
}
