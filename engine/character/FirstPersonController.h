#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/character/FootstepCounter.h"
#include "engine/character/MoverSettings.h"
#include "engine/character/MoverState.h"
#include "engine/core/Component.h"
#include "engine/core/KeyCode.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;

// The player's body in first person. Every frame the look axes turn the body ("Mouse X",
// yaw) and tilt its camera ("Mouse Y", pitch, within ±pitchLimit). At every physics step the
// move axes ("Horizontal", "Vertical") walk the body relative to its heading: an upright
// capsule standing on the object's position (its feet) that slides along walls, steps onto
// low ledges, keeps to the floor on gentle slopes and never climbs steep ones, and falls when
// there is no floor underfoot. It needs no collider of its own; one on the same object (or a
// child) must be on a layer of its own, such as "Player", because the controller leaves the
// layers of its own colliders out of its queries.
//
// Walking and running: while running is allowed (`canRun`), each physics step chooses run
// with the run key held and walk without it; while it is not allowed the walk mode stays as
// last set. Footsteps: one step per `stepInterval` metres travelled on the ground, walking or
// running alike; each completed step sends "PlayFootSteps" to the object unless the
// controller plays its own footsteps.
class FirstPersonController : public Component {
    KORVANE_COMPONENT(FirstPersonController)

    static constexpr KeyCode kRunKey = KeyCode::LeftShift;
    static constexpr std::string_view kFootstepMessage = "PlayFootSteps";

    float walkSpeed = 2.5f;  // metres per second
    float runSpeed = 5.0f;
    bool isWalking = true;      // the walk mode: walk speed rather than run speed
    bool canRun = true;         // running is allowed
    float stepInterval = 1.0f;  // metres of ground travel per footstep
    float gravity = 9.81f;      // metres per second², pulling down
    float capsuleRadius = 0.35f;
    float capsuleHeight = 1.8f;
    float stepOffset = 0.3f;   // tallest ledge stepped onto, metres
    float slopeLimit = 45.0f;  // steepest walkable ground, degrees
    LayerMask collisionLayers{PhysicsWorld::kDefaultRaycastLayers};
    float lookSensitivity = 2.0f;  // degrees per unit of look axis
    bool invertLook = false;       // pointer up looks down
    float pitchLimit = 80.0f;      // degrees up or down from level
    // The object holding the camera; empty means the first child with a Camera.
    Ref<SceneObject> camera;
    // The controller would play footsteps itself, so it sends no footstep requests.
    bool playsOwnFootsteps = false;
    // Without input the body stands still (gravity still works) and the view stays put.
    bool inputEnabled = true;
    // Shows the body between its last two physics steps, by how far the frame is into the
    // next one, so that it moves smoothly at any frame rate (at the cost of showing it up to
    // one physics step late). Off: the body jumps from step to step.
    bool interpolate = true;

    static void describe(ComponentTypeBuilder<FirstPersonController>& t);

    // True exactly when not in walk mode and running is allowed.
    bool IsRunning() const { return !isWalking && canRun; }
    // Sets the walk mode and whether running is allowed.
    void SetWalkState(bool shouldWalk, bool shouldRun);
    void EnableInput() { inputEnabled = true; }
    void DisableInput() { inputEnabled = false; }

    // The camera's object and transform, or nullptr when there is none.
    SceneObject* cameraObject() const;
    Transform* cameraTransform() const;
    // The camera's tilt in degrees: positive looking down, negative looking up.
    float pitch() const;

    // Where the body's feet are at the latest physics step. The transform shows this, or with
    // interpolation a blend of it and the step before. Moving the transform from outside
    // (placing the player) is taken over at the next physics step or frame.
    const Vec3& feet() const { return state_.feet; }
    bool isGrounded() const { return state_.grounded; }
    // The body's motion over the last physics step, metres per second.
    const Vec3& velocity() const { return velocity_; }
    // Footsteps completed (whether or not a request was sent for them).
    int stepCount() const { return footsteps_.completedSteps(); }
    // The capsule as it moves now (layer mask aside).
    MoverSettings moverSettings() const;

  protected:
    void onEnable() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

  private:
    // Takes over a position set on the transform from outside since the body last showed
    // itself; true when there was one.
    bool adoptOutsideMove();
    void show(const Vec3& feet);
    void look();
    Vec2 moveInput() const;
    // The collision layers minus those of the controller's own live colliders.
    std::uint32_t queryLayers(std::vector<const Collider*>& own);
    void warnAboutSettings() const;

    MoverState state_;
    Vec3 previousFeet_{0.0f};    // at the physics step before the latest
    std::optional<Vec3> shown_;  // the position last put on the transform
    Vec3 velocity_{0.0f};
    FootstepCounter footsteps_;
    std::uint32_t warnedLayers_ = 0;  // own-collider layers already warned about
};

}  // namespace engine
