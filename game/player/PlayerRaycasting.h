#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/player/Interaction.h"

namespace game {

// The player's aim: once per frame, before ordinary components, a ray from the player's
// camera through the screen position of the active nozzle's jet end selects the first
// collider it meets. The selection (collider and distance) is class-wide so the washer can
// read it without an instance; aimable objects hear when the aim arrives and leaves.
class PlayerRaycasting : public engine::Component {
    KORVANE_COMPONENT(PlayerRaycasting)

    // Class-wide state, shared by every instance of one run (kept by the current runtime's
    // game session).
    static engine::Ref<engine::SceneObject>& RaycastEndPtForDir() { return aim().endPoint; }
    static bool& isInitialized() { return aim().initialized; }
    static engine::Ref<engine::Collider>& hitCollider() { return aim().collider; }
    static float& hitDistance() { return aim().distance; }
    static constexpr int MaxRayLength = 250;
    static constexpr float kNoHitDistance = 10000.0f;

    engine::Ref<engine::Camera> m_PlayerCam;
    engine::LayerMask m_IgnoreLayer;
    float m_InteractionLength = 50.0f;
    bool hasDetected = false;
    engine::Ref<Interaction> m_Interaction;
    struct Ray {
        engine::Vec3 origin{0.0f};
        engine::Vec3 direction{0.0f, 0.0f, 1.0f};
    } m_Ray;

    // The point the aim passes through; none stops the cast (the selection stays as it is).
    static void SetRaycastEndPtForDir(engine::SceneObject* dirObj);
    // Whether the selected surface is at most dis metres away (never with nothing selected).
    static bool RaycastDistanceValid(float dis) { return hitDistance() <= dis; }

    void RayCasting();
    void DeSelection();

    static void describe(engine::ComponentTypeBuilder<PlayerRaycasting>& t);

  protected:
    void onUpdate() override;
    void onDisable() override { DeSelection(); }
    void onDestroy() override;

  private:
    struct Aim {
        engine::Ref<engine::SceneObject> endPoint;
        bool initialized = false;
        engine::Ref<engine::Collider> collider;
        float distance = kNoHitDistance;
    };
    // The aim of the current runtime's run.
    static Aim& aim();
};

}  // namespace game
