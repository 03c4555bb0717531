/*
 * Adds the four component types to the registry passed in, and is the one place here that ties
 * them to it, so another component needs its own line.
 */
#include "game/performance/visual/PerformanceVisualComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/performance/visual/FPSDisplay.h"
#include "game/performance/visual/MirrorShader.h"
#include "game/performance/visual/TestScript.h"
#include "game/performance/visual/TextureOffset.h"

namespace game {

void registerPerformanceVisualComponents(engine::ComponentRegistry& registry) {
    registry.add<MirrorShader>();
    registry.add<TextureOffset>();
    registry.add<FPSDisplay>();
    registry.add<TestScript>();
}

}  // namespace game
