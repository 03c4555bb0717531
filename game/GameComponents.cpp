/*
 * Fills one component registry with the classes that scene files can name, by handing it in turn
 * to a registration function per layer or feature. The engine's groups go first, then the paint
 * layer, then the game's own groups, with a few single classes added directly between and after
 * them. The registry is the one thing passed along, and nothing is kept here between calls.
 */
#include "game/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/character/CharacterComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/audio/GameAudioComponents.h"
#include "game/engagement/EngagementComponents.h"
#include "game/engagement/panels/EngagementPanelsComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/performance/PerformanceComponents.h"
#include "game/performance/visual/PerformanceVisualComponents.h"
#include "game/persistence/DataVisualizer.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerRaycasting.h"
#include "game/player/TestInteraction.h"
#include "game/resume/ResumeComponents.h"
#include "game/ui_motion/UiMotionComponents.h"
#include "game/washer/WasherComponents.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/WashingComponents.h"
#include "paint/PaintComponents.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    // The layers below first: the game's scenes name their classes too.
    engine::registerRenderComponents(registry);
    engine::registerPhysicsComponents(registry);
    engine::registerAnimComponents(registry);
    engine::registerParticleComponents(registry);
    engine::registerUiComponents(registry);
    engine::registerAudioComponents(registry);
    engine::registerCharacterComponents(registry);
    paint::registerPaintComponents(registry);
    registerGameplayComponents(registry);
    registerResumeComponents(registry);
    // The qualified name is needed because this class sits in the DataManagementX namespace; it is
    // added directly, not through one of the group functions.
    registry.add<DataManagementX::DataVisualizer>();
    registerGameAudioComponents(registry);
    registerEngagementComponents(registry);
    registerAdsComponents(registry);
    registerEngagementPanelsComponents(registry);
    registerFlowComponents(registry);
    registerPerformanceComponents(registry);
    registerPerformanceVisualComponents(registry);
    registerPlayerComponents(registry);
    registerWashingComponents(registry);
    registerWasherComponents(registry);
    registerUiMotionComponents(registry);
    // These four are added directly too. A new component class must be added either in the group
    // function of its feature or by a line like these, or scene files cannot name it.
    registry.add<PlayerRaycasting>();
    registry.add<TestInteraction>();
    registry.add<P3dChannelCounter_Optimized>();
    registry.add<Paint3D_AlphaChannelCounter>();
}

}  // namespace game
