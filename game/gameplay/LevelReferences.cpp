/*
 * Publishes the scene's shared references through Instance at creation and moves the vehicle to
 * its after-wash place when a level script asks for it.
 */
#include "game/gameplay/LevelReferences.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Log.h"

namespace game {

void LevelReferences::describe(engine::ComponentTypeBuilder<LevelReferences>& t) {
    t.executionOrder(-2001)
        .field("WashableVan", &LevelReferences::WashableVan)
        .field("NewPosAfterClean", &LevelReferences::NewPosAfterClean)
        .operation("SetVehiclePos", &LevelReferences::SetVehiclePos);
}

void LevelReferences::onCreate() {
    // The first live component claims Instance; a further one leaves it alone.
    if (!Instance)
        Instance = engine::refTo(this);
}

void LevelReferences::SetVehiclePos() {
    engine::SceneObject* van = WashableVan.get();
    engine::SceneObject* place = NewPosAfterClean.get();
    // Both references are needed before anything moves. If both are unset, the warning names only
    // WashableVan.
    if (!van || !place) {
        engine::Log::get().warning("LevelReferences on '" + object().name() +
                                   "': " + (van ? "NewPosAfterClean" : "WashableVan") +
                                   " is not set, the vehicle stays where it is");
        return;
    }
    const engine::Transform& target = place->transform();
    // Only position and rotation are taken over, so the vehicle keeps its own scale.
    van->transform().setPositionAndRotation(target.position(), target.rotation());
    // The physics world takes the vehicle's new place at once, so nothing walks or sprays
    // into where it stood.
    engine::PhysicsWorld::of(runtime()).syncTransforms();
}

}  // namespace game
