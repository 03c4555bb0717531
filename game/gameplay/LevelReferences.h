#pragma once

#include "engine/core/Component.h"
#include "game/core/SessionInstance.h"

namespace game {

// References that several levels of the gameplay scene share. Created before the gameplay
// handler (execution order -2001), so the level scripts find it when their level loads.
class LevelReferences : public engine::Component {
    KORVANE_COMPONENT(LevelReferences)

    // The live references of the loaded gameplay scene; empty once that scene is gone.
    static inline game::SessionInstance<LevelReferences> Instance;

    // A vehicle of the scene.
    engine::Ref<engine::SceneObject> WashableVan;
    // Where the vehicle stands once it has been washed; the later levels start with it there.
    engine::Ref<engine::SceneObject> NewPosAfterClean;

    // Moves the vehicle to its after-wash place, and the physics world along with it at once.
    void SetVehiclePos();

    static void describe(engine::ComponentTypeBuilder<LevelReferences>& t);

  protected:
    void onCreate() override;
};

}  // namespace game
