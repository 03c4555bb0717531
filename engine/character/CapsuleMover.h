#pragma once

#include <optional>
#include <vector>

#include "engine/character/MoverSettings.h"
#include "engine/character/MoverState.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Moves an upright capsule through the physics world without simulating it: every motion is
// a capsule sweep, and on contact the capsule stops a skin's width short of the surface and
// slides along it with what is left of the motion. Walls stop it, gentle slopes are walked up
// and down, ledges up to the step offset are stepped onto, slopes steeper than the limit are
// never climbed, and gravity pulls only while there is no floor underfoot.
class CapsuleMover {
  public:
    // `ignored` are colliders the capsule never pushes itself out of (its own). Sweeps cannot
    // skip single colliders, so the capsule's own colliders must also be off `layerMask`.
    CapsuleMover(PhysicsWorld& world, const MoverSettings& settings,
                 std::vector<const Collider*> ignored = {});

    // One physics step of `seconds`: out of anything the capsule overlaps, along the ground
    // by horizontalVelocity × seconds, then onto the floor below (within the step offset) or,
    // with no floor, falling under `gravity` (metres per second², pulling down).
    void step(MoverState& state, const Vec3& horizontalVelocity, float seconds,
              float gravity) const;

    // The feet moved so that the capsule no longer overlaps anything solid.
    Vec3 depenetrate(const Vec3& feet) const;

    const MoverSettings& settings() const { return settings_; }

  private:
    // How a slide treats what it meets.
    enum class SlideKind {
        Walk,   // floor-steep surfaces are slid along, walls stop the motion into them
        Level,  // every surface acts as a wall: the slide never changes height
        Fall,   // floor ends the motion (landed); steeper surfaces are slid down
    };
    struct SlideResult {
        Vec3 feet{0.0f};
        bool blocked = false;  // met a wall (Walk, Level) or steep ground (Fall)
        bool landed = false;   // Fall only: came down on floor
        Vec3 groundNormal{0.0f, 1.0f, 0.0f};
    };
    struct GroundHit {
        float distance = 0.0f;
        Vec3 point{0.0f};
        Vec3 normal{0.0f, 1.0f, 0.0f};  // of the surface itself, not of the contact
        bool walkable = false;
    };

    SlideResult slide(const Vec3& feet, Vec3 motion, SlideKind kind) const;
    // Up by the step offset, across, and back down onto floor; empty when that finds no floor
    // or the ledge is too tall.
    std::optional<Vec3> stepUp(const Vec3& feet, const Vec3& motion) const;
    // The floor within `maxDistance` below the capsule.
    std::optional<GroundHit> groundBelow(const Vec3& feet, float maxDistance) const;
    std::optional<RaycastHit> sweep(const Vec3& feet, const Vec3& direction, float distance) const;
    // The normal of the surface the capsule touched. A sweep's contact normal on an edge or
    // corner points at the capsule's centre, so the surface is probed with a short ray just
    // beyond the contact; without a ray hit the contact normal stands.
    Vec3 surfaceNormal(const RaycastHit& hit, const Vec3& feet) const;
    bool isIgnored(const Collider* collider) const;

    PhysicsWorld& world_;
    MoverSettings settings_;
    std::vector<const Collider*> ignored_;
};

}  // namespace engine
