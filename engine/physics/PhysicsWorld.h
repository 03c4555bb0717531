#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/LayerTable.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/CollisionQuery.h"
#include "engine/physics/Penetration.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionWorld;
class btDefaultCollisionConfiguration;

namespace engine {

class Collider;
class ColliderBody;
class MeshShapeCache;
class Runtime;

// The colliders of a runtime, for ray casts and capsule sweeps. Nothing is simulated: the
// world answers queries about where things are.
//
// A collider joins when it becomes live and leaves when it stops being live (disabled, object
// deactivated or destroyed). Moving, rotating or scaling its object, or changing its size,
// reaches the world at the next fixed step or at syncTransforms(); queries in between see the
// old pose. Layers and the trigger flag are read at query time.
class PhysicsWorld : public RuntimeSystem, public CollisionQuery {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::Physics;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer except "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers =
        kAllLayers & ~LayerTable::maskOf(kIgnoreRaycastLayer);
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The runtime's world, made on first use.
    static PhysicsWorld& of(Runtime& runtime);

    // Whether queries that say QueryTriggers::UseGlobal report trigger colliders.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    std::uint32_t defaultRaycastLayers() const { return kDefaultRaycastLayers; }

    // Nearest hit along `direction` (normalised here) within maxDistance (kUnlimited for no
    // limit) on layers in layerMask. A ray that starts inside a box, sphere or capsule does
    // not hit it; mesh triangles are solid from both sides.
    // Invalid input (a zero or non-finite direction, a distance not above zero) finds nothing.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      std::uint32_t layerMask,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal) override;
    // The same against the default raycast layers.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = kUnlimited);
    // Straight down, unlimited, default layers.
    std::optional<RaycastHit> raycastDown(const Vec3& origin);

    // Moves a capsule (the centres of its end spheres and its radius) along `direction` and
    // reports the first collider it touches: distance is how far the capsule travelled until
    // contact, point the contact, normal the surface's, facing back against the motion. A
    // capsule that already overlaps something at the start may miss it; depenetrate first.
    std::optional<RaycastHit> sweepCapsule(const Vec3& bottomSphereCenter,
                                           const Vec3& topSphereCenter, float radius,
                                           const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask = kDefaultRaycastLayers,
                                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The colliders a capsule overlaps (touching is not overlapping), in creation order.
    std::vector<Collider*> overlapCapsule(const Vec3& bottomSphereCenter,
                                          const Vec3& topSphereCenter, float radius,
                                          std::uint32_t layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    // How to move a capsule out of one collider it overlaps, by its deepest contact; empty when
    // they do not overlap or the collider is not in the world. Layers and trigger settings do
    // not apply: the collider is named.
    std::optional<Penetration> computePenetration(const Vec3& bottomSphereCenter,
                                                  const Vec3& topSphereCenter, float radius,
                                                  const Collider& other);

    // Brings every collider's pose, scale and shape up to date now.
    void syncTransforms();
    void afterFixedStep(Runtime& runtime) override;

    // Called by colliders as they become live and stop being live.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);

    // Whether the collider is in the world (live), and how many are.
    bool contains(const Collider& collider) const;
    std::size_t colliderCount() const { return bodies_.size(); }
    // Triangle trees alive: one per mesh however many colliders use it.
    std::size_t meshShapeCount() const;

  private:
    bool resolveTriggers(QueryTriggers triggers) const;
    // How far along the ray there is anything at all, capped at maxDistance: rays are clipped
    // to the world's bounds (grown by `reach`), so an unlimited ray stays a finite segment.
    std::optional<float> reachWithinWorld(const Vec3& origin, const Vec3& direction,
                                          float maxDistance, float reach) const;
    ColliderBody* bodyOf(const Collider& collider) const;

    bool queriesHitTriggers_ = true;
    // Bullet's parts, each used by the next; declared so they go in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<MeshShapeCache> meshes_;
    // By the collider's creation order, so rebuilds and queries run in a fixed order.
    std::map<std::uint64_t, std::unique_ptr<ColliderBody>> bodies_;
};

}  // namespace engine
