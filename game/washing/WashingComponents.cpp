/*
 * Adds the washing component classes to the registry it is handed, so a scene that names one of
 * them can have it created. It keeps no state and does not hold on to the registry.
 */
#include "game/washing/WashingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/washing/AimMark.h"
#include "game/washing/DirtCue.h"
#include "game/washing/DirtPatchMarkers.h"
#include "game/washing/ObjectiveChecklist.h"
#include "game/washing/P3dChannelCounter_Optimized.h"
#include "game/washing/Paint3D_Activation.h"
#include "game/washing/Paint3D_AlphaChannelCounter.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_HitParticleFade.h"
#include "game/washing/Paint3D_ObjectToBeWashed.h"
#include "game/washing/Paint3D_PreviewRemainingAlpha.h"

namespace game {

// A further washing component needs its own line here and its header above; without it, the
// registry does not learn of the class from this function.
void registerWashingComponents(engine::ComponentRegistry& registry) {
    registry.add<P3dChannelCounter_Optimized>();
    registry.add<Paint3D_AlphaChannelCounter>();
    registry.add<Paint3D_Activation>();
    registry.add<Paint3D_ObjectToBeWashed>();
    registry.add<Paint3D_AlphaChannelOutput>();
    registry.add<Paint3D_PreviewRemainingAlpha>();
    registry.add<Paint3D_HitParticleFade>();
    registry.add<ObjectiveChecklist>();
    registry.add<AimMark>();
    registry.add<DirtCue>();
    registry.add<DirtPatchMarkers>();
}

}  // namespace game
