/*
 * Keeps one ColliderBody per registered collider, filed by sequence number, and answers ray,
 * capsule sweep, overlap and penetration queries through Bullet's collision world. Bodies are
 * brought up to date when added and by syncTransforms(); the queries only read what the last sync
 * left. A ray or sweep checks its input, is cut to the world's bounds, runs in Bullet with a
 * filtered callback and has its nearest hit turned into a RaycastHit. Overlap and penetration
 * queries place a temporary probe object instead and work from its contacts.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleQueryShape.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/ContactQueryCallback.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/RayQueryCallback.h"
#include "engine/physics/SweepQueryCallback.h"

namespace engine {

namespace {

// Room around the world's bounds before an unlimited ray is cut off.
constexpr float kBoundsMargin = 1.0f;

bool isFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The unit vector along `direction`, or nothing for a zero or non-finite one.
std::optional<Vec3> unitDirection(const Vec3& direction) {
    if (!isFinite(direction))
        return std::nullopt;
    const float length = glm::length(direction);
    // Finite components can still give an unusable length: 1e30 squared overflows a float to
    // infinity, and 1e-30 squared underflows to zero.
    if (!(length > 0.0f) || !std::isfinite(length))
        return std::nullopt;
    return direction / length;
}

// Used for normals that come back from Bullet: a zero or non-finite length yields the fallback
// instead of a division that would spread NaN into the hit.
Vec3 unitOr(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    return length > 0.0f && std::isfinite(length) ? v / length : fallback;
}

}  // namespace

// Bullet's world keeps plain pointers to the dispatcher, broadphase and configuration, so all
// three have to exist before it and outlive it.
PhysicsWorld::PhysicsWorld(Runtime&)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get())),
      meshes_(std::make_unique<MeshShapeCache>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Bodies leave Bullet's world before it goes.
    bodies_.clear();
}

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) {
    return runtime.system<PhysicsWorld>();
}

void PhysicsWorld::addCollider(Collider& collider) {
    // A new sequence number gets an empty slot here; a filled slot is left alone, so adding the
    // same collider twice changes nothing.
    auto& body = bodies_[collider.sequence()];
    if (body)
        return;
    body = std::make_unique<ColliderBody>(collider, *world_, *meshes_);
    // Synced at once, so that queries can find the collider before the next fixed step.
    body->sync();
}

void PhysicsWorld::removeCollider(Collider& collider) {
    auto it = bodies_.find(collider.sequence());
    // The address is compared as well as the number, so a collider cannot remove a body that
    // belongs to another one filed under the same number.
    if (it != bodies_.end() && &it->second->collider() == &collider)
        bodies_.erase(it);
}

ColliderBody* PhysicsWorld::bodyOf(const Collider& collider) const {
    auto it = bodies_.find(collider.sequence());
    if (it == bodies_.end() || &it->second->collider() != &collider)
        return nullptr;
    return it->second.get();
}

bool PhysicsWorld::contains(const Collider& collider) const {
    return bodyOf(collider) != nullptr;
}

std::size_t PhysicsWorld::meshShapeCount() const {
    return meshes_->size();
}

// Queries do not call this themselves: a collider moved since the last sync is still tested at its
// old pose.
void PhysicsWorld::syncTransforms() {
    for (auto& [sequence, body] : bodies_)
        body->sync();
}

void PhysicsWorld::afterFixedStep(Runtime&) {
    syncTransforms();
}

bool PhysicsWorld::resolveTriggers(QueryTriggers triggers) const {
    switch (triggers) {
        case QueryTriggers::Ignore:
            return false;
        case QueryTriggers::Collide:
            return true;
        case QueryTriggers::UseGlobal:
            break;
    }
    return queriesHitTriggers_;
}

// Returns how far along the ray the world's bounds end, at most maxDistance, or nothing when the
// ray misses them. This gives an unlimited ray a finite end point for Bullet. `reach` widens the
// bounds for a swept shape, whose surface can touch something while its middle is still outside.
std::optional<float> PhysicsWorld::reachWithinWorld(const Vec3& origin, const Vec3& direction,
                                                    float maxDistance, float reach) const {
    if (world_->getNumCollisionObjects() == 0)
        return std::nullopt;
    btVector3 low;
    btVector3 high;
    broadphase_->getBroadphaseAabb(low, high);
    const Vec3 grow{reach + kBoundsMargin};
    const Vec3 lo = fromBullet(low) - grow;
    const Vec3 hi = fromBullet(high) + grow;
    // The part of the ray inside the box, by slabs.
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces would divide by zero. It is either between them for
        // its whole length or misses the box.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis])
                return std::nullopt;
            continue;
        }
        // With bounds of -10 to 10 grown to -11 to 11, a ray from x = 20 heading along -x gets t0
        // = 31 and t1 = 9; after the swap it enters at 9 and leaves at 31.
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    // Fails when the slabs do not overlap, when the box lies behind the origin (enter starts at 0)
    // or when it begins beyond maxDistance.
    if (!(exit > enter) || !std::isfinite(exit))
        return std::nullopt;
    // Measured from the origin and not from the entry point, so that a hit fraction times this
    // length is the distance travelled.
    return exit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    const std::optional<Vec3> dir = unitDirection(direction);
    // Written as a negated comparison so that a NaN maxDistance is refused too.
    if (!dir || !isFinite(origin) || !(maxDistance > 0.0f) || layerMask == 0)
        return std::nullopt;
    const std::optional<float> length = reachWithinWorld(origin, *dir, maxDistance, 0.0f);
    if (!length)
        return std::nullopt;

    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + *dir * *length);
    RayQueryCallback result(from, to, QueryFilter{layerMask, resolveTriggers(triggers)});
    world_->rayTest(from, to, result);
    const ColliderBody* body = QueryFilter::bodyOf(result.m_collisionObject);
    if (!result.hasHit() || !body)
        return std::nullopt;

    RaycastHit hit;
    hit.collider = &body->collider();
    // The fraction refers to the shortened ray: 0.25 of a 40 metre length is 10 metres. The
    // minimum keeps rounding from exceeding the caller's limit.
    hit.distance = std::min(float(result.m_closestHitFraction) * *length, maxDistance);
    hit.point = origin + *dir * hit.distance;
    hit.normal = unitOr(fromBullet(result.m_hitNormalWorld), -*dir);
    // Comes after the point is set, because the texture coordinate is worked out at hit.point.
    body->describeTriangleHit(result.triangleIndex(), -*dir, hit);
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance) {
    return raycast(origin, direction, maxDistance, kDefaultRaycastLayers);
}

std::optional<RaycastHit> PhysicsWorld::raycastDown(const Vec3& origin) {
    return raycast(origin, Vec3{0.0f, -1.0f, 0.0f}, kUnlimited, kDefaultRaycastLayers);
}

std::optional<RaycastHit> PhysicsWorld::sweepCapsule(const Vec3& bottomSphereCenter,
                                                     const Vec3& topSphereCenter, float radius,
                                                     const Vec3& direction, float maxDistance,
                                                     std::uint32_t layerMask,
                                                     QueryTriggers triggers) {
    const std::optional<Vec3> dir = unitDirection(direction);
    const CapsuleQueryShape capsule(bottomSphereCenter, topSphereCenter, radius);
    if (!dir || !capsule.valid() || !(maxDistance > 0.0f) || layerMask == 0)
        return std::nullopt;
    // Follows the capsule's middle as a ray, with the bounds widened by the capsule's reach.
    const std::optional<float> length =
        reachWithinWorld(capsule.middle(), *dir, maxDistance, capsule.reach());
    if (!length)
        return std::nullopt;

    const btTransform from = capsule.pose();
    const btTransform to = capsule.pose(*dir * *length);
    SweepQueryCallback result(from.getOrigin(), to.getOrigin(),
                              QueryFilter{layerMask, resolveTriggers(triggers)});
    world_->convexSweepTest(&capsule.shape(), from, to, result);
    const ColliderBody* body = QueryFilter::bodyOf(result.m_hitCollisionObject);
    if (!result.hasHit() || !body)
        return std::nullopt;

    RaycastHit hit;
    hit.collider = &body->collider();
    hit.distance = std::min(float(result.m_closestHitFraction) * *length, maxDistance);
    hit.point = fromBullet(result.m_hitPointWorld);
    hit.normal = unitOr(fromBullet(result.m_hitNormalWorld), -*dir);
    // A normal that points along the motion is turned round, so that the reported one faces back
    // against the sweep or lies square to it.
    if (glm::dot(hit.normal, *dir) > 0.0f)
        hit.normal = -hit.normal;
    body->describeTriangleHit(result.triangleIndex(), -*dir, hit);
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(const Vec3& bottomSphereCenter,
                                                    const Vec3& topSphereCenter, float radius,
                                                    std::uint32_t layerMask,
                                                    QueryTriggers triggers) {
    CapsuleQueryShape capsule(bottomSphereCenter, topSphereCenter, radius);
    if (!capsule.valid() || layerMask == 0 || world_->getNumCollisionObjects() == 0)
        return {};
    // The probe is never added to the world; it only lends the capsule's shape and pose to this
    // one test, and must not outlive the capsule.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule.shape());
    probe.setWorldTransform(capsule.pose());
    ContactQueryCallback result(probe, QueryFilter{layerMask, resolveTriggers(triggers)});
    world_->contactTest(&probe, result);

    std::vector<const ColliderBody*> bodies;
    for (const auto& contact : result.contacts())
        bodies.push_back(contact.body);
    // A collider with several contact points is listed once for each. Sorting puts its entries
    // side by side, as std::unique needs, and fixes the result's order: contacts with 7, 3, 7 come
    // out as 3, 7.
    std::sort(bodies.begin(), bodies.end(), [](const ColliderBody* a, const ColliderBody* b) {
        return a->collider().sequence() < b->collider().sequence();
    });
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    std::vector<Collider*> colliders;
    for (const ColliderBody* body : bodies)
        colliders.push_back(&body->collider());
    return colliders;
}

std::optional<Penetration> PhysicsWorld::computePenetration(const Vec3& bottomSphereCenter,
                                                            const Vec3& topSphereCenter,
                                                            float radius, const Collider& other) {
    CapsuleQueryShape capsule(bottomSphereCenter, topSphereCenter, radius);
    ColliderBody* body = bodyOf(other);
    // A body outside Bullet's world has no usable shape or no finite pose, so there is nothing to
    // test against.
    if (!capsule.valid() || !body || !body->inWorld())
        return std::nullopt;
    btCollisionObject probe;
    probe.setCollisionShape(&capsule.shape());
    probe.setWorldTransform(capsule.pose());
    // The caller has named the collider, so its layer and trigger setting do not rule it out.
    ContactQueryCallback result(probe, QueryFilter{kAllLayers, true});
    world_->contactPairTest(&probe, &body->object(), result);

    std::optional<Penetration> deepest;
    for (const auto& contact : result.contacts()) {
        // Keeps the single deepest contact and does not combine directions: depths of 0.1, 0.3 and
        // 0.2 give 0.3 with that contact's direction. On a tie the first one stays, and without
        // contacts the result is empty.
        if (!deepest || contact.depth > deepest->distance)
            deepest = Penetration{contact.outward, contact.depth};
    }
    return deepest;
}

}  // namespace engine
