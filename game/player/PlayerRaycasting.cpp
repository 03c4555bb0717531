/*
 * Casts a ray each frame while an end point is set and tracks one selected collider. Moving from
 * one collider to another takes two frames: the first ends the old selection, the second makes the
 * new one. The collider and distance live in the game session, while hasDetected and m_Interaction
 * belong to the instance.
 */
#include "game/player/PlayerRaycasting.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameSession.h"

namespace game {

PlayerRaycasting::Aim& PlayerRaycasting::aim() {
    return game::GameSession::require("the player's aim").state<Aim>();
}

void PlayerRaycasting::describe(engine::ComponentTypeBuilder<PlayerRaycasting>& t) {
    t.executionOrder(-1)
        .field("m_PlayerCam", &PlayerRaycasting::m_PlayerCam)
        .field("m_IgnoreLayer", &PlayerRaycasting::m_IgnoreLayer)
        .field("m_InteractionLength", &PlayerRaycasting::m_InteractionLength);
}

void PlayerRaycasting::SetRaycastEndPtForDir(engine::SceneObject* dirObj) {
    RaycastEndPtForDir() = dirObj ? dirObj->ref() : engine::Ref<engine::SceneObject>{};
    isInitialized() = dirObj != nullptr;
}

void PlayerRaycasting::onDestroy() {
    // This runtime's aim, also when another runtime is the current one.
    game::GameSession::of(runtime()).state<Aim>().initialized = false;
}

void PlayerRaycasting::onUpdate() {
    if (isInitialized())
        RayCasting();
}

void PlayerRaycasting::RayCasting() {
    engine::Camera* camera = m_PlayerCam.get();
    engine::SceneObject* endPoint = RaycastEndPtForDir().get();
    if (!camera || !endPoint)
        return;  // scene set-up: nothing to aim with

    // Going to the viewport and back gives a ray from the camera through the end point, so the
    // cast carries on past it.
    const engine::Vec3 viewport = camera->worldToViewportPoint(endPoint->transform().position());
    const engine::Ray ray = camera->viewportPointToRay(viewport);
    m_Ray = Ray{ray.origin, ray.direction};

    auto& physics = engine::PhysicsWorld::of(runtime());
    // The mask names the layers to skip, so it is inverted into the layers to hit.
    const auto hit =
        physics.raycast(m_Ray.origin, m_Ray.direction, static_cast<float>(MaxRayLength),
                        m_IgnoreLayer.inverted().value);
    if (hit && !hasDetected) {
        hasDetected = true;
        // Stored before the reach test, which reads it. Reach is tested only on selection: a
        // collider picked at 60 with a reach of 50 gets no enter call while it stays selected,
        // even if it comes closer.
        hitDistance() = hit->distance;
        hitCollider() = engine::refTo(hit->collider);
        if (RaycastDistanceValid(m_InteractionLength)) {
            // Only the collider's own object is asked, not its parents or children.
            m_Interaction = engine::refTo(hit->collider->object().getComponent<Interaction>());
            if (Interaction* interaction = m_Interaction.get())
                interaction->OnRaycastEnter();
        }
        return;
    }
    if (hit && hasDetected && hit->collider == hitCollider().get()) {
        hitDistance() = hit->distance;
        return;
    }
    // Nothing hit, or another collider: end this selection; the new one starts next frame.
    DeSelection();
}

void PlayerRaycasting::DeSelection() {
    if (!hasDetected)
        return;
    // The selection is cleared before the exit call, so the handler already sees no collider and
    // kNoHitDistance. m_Interaction is empty when the object was out of reach, so no exit is sent
    // without an enter.
    hasDetected = false;
    hitCollider().reset();
    hitDistance() = kNoHitDistance;
    if (Interaction* interaction = m_Interaction.get())
        interaction->OnRaycastExit();
    m_Interaction.reset();
}

}  // namespace game
