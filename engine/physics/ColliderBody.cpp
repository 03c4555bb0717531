/*
 * Keeps one Bullet collision object in step with one collider. sync() compares the collider's
 * geometry and pose with those last used, and then either rebuilds the shape, just moves the
 * object, or does nothing. Only a body with a shape and a finite pose is in the collision world,
 * and `inWorld_` tracks that for enterWorld() and leaveWorld(). For mesh colliders,
 * describeTriangleHit() fills in what Bullet's result lacks, using the same stored pose.
 */
#include "engine/physics/ColliderBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/LayerTable.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/MeshShapeCache.h"
#include "engine/physics/TriangleMath.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// An object scaled flat to zero would make Bullet divide by zero; it keeps a sliver instead.
constexpr float kMinScale = 1e-5f;
// Bullet's usual margin, kept smaller than half the thinnest side of a box.
constexpr float kBoxMargin = 0.04f;

bool isFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool isFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float awayFromZero(float s) {
    // Keeps the sign, so a mirrored axis stays mirrored: -0.000001 becomes -0.00001.
    return std::abs(s) < kMinScale ? std::copysign(kMinScale, s) : s;
}

std::string describe(const Collider& collider) {
    return std::string(collider.type().name()) + " on '" + collider.object().name() + "'";
}

}  // namespace

ColliderBody::ColliderBody(Collider& collider, btCollisionWorld& world, MeshShapeCache& meshes)
    : collider_(collider),
      world_(world),
      meshes_(meshes),
      object_(std::make_unique<btCollisionObject>()) {
    // Leads from a Bullet object back to its body, so the body must keep its address while the
    // object exists.
    object_->setUserPointer(this);
    // Nothing here is simulated; static objects are also spared Bullet's size limit.
    object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
}

ColliderBody::~ColliderBody() {
    // The world holds a plain pointer to `object_`, so it has to let go before the object is
    // freed. The world must therefore outlive this body.
    leaveWorld();
}

ColliderBody::Pose ColliderBody::currentPose() const {
    const Transform& t = collider_.transform();
    const Vec3 scale = t.lossyScale();
    Pose pose;
    pose.rotation = t.rotation();
    pose.scale = Vec3{awayFromZero(scale.x), awayFromZero(scale.y), awayFromZero(scale.z)};
    // The centre is scaled, then rotated, then moved: at position (10, 0, 0) with a scale of 2 and
    // no rotation, a centre of (1, 0, 0) ends up at (12, 0, 0).
    pose.origin = t.position() + pose.rotation * (collider_.center * pose.scale);
    return pose;
}

void ColliderBody::sync() {
    const ColliderGeometry geometry = collider_.geometry();
    const Pose pose = currentPose();
    // Scale is built into the shape, so changing it needs a rebuild, while a new position or
    // rotation only moves the object.
    if (!built_ || !geometry.sameAs(geometry_) ||
        !ColliderGeometry::sameBits(pose.scale, pose_.scale)) {
        rebuild(geometry, pose);
    } else if (pose != pose_) {
        pose_ = pose;
        const bool finite = isFinite(pose.origin) && isFinite(pose.rotation);
        if (!finite) {
            // The shape is kept, so the body can come back through enterWorld() as soon as its
            // pose is finite again.
            leaveWorld();
        } else {
            object_->setWorldTransform(toBullet(pose.rotation, pose.origin));
            // Queries find objects by their bounding boxes, so a moved object needs its box
            // refreshed or it would still be looked for in the old place.
            if (inWorld_)
                world_.updateSingleAabb(object_.get());
            else if (shape_)
                enterWorld();
        }
    }
    // The group only mirrors the layer; queries read the object's layer themselves.
    const int group = static_cast<int>(LayerTable::maskOf(collider_.object().layer()));
    // The broadphase handle exists only while the object is in the world; enterWorld() sets the
    // group for the other case.
    if (inWorld_ && group != group_) {
        group_ = group;
        object_->getBroadphaseHandle()->m_collisionFilterGroup = group;
    }
}

void ColliderBody::rebuild(const ColliderGeometry& geometry, const Pose& pose) {
    // The order matters: the object leaves the world before its shape is swapped, lets go of the
    // shape before that is freed, and the shape goes before the mesh data it points into.
    leaveWorld();
    object_->setCollisionShape(nullptr);
    shape_.reset();
    mesh_.reset();
    geometry_ = geometry;
    pose_ = pose;
    // Set even if no shape comes out, so a collider that cannot be built is not tried, or warned
    // about, again until its geometry or scale changes.
    built_ = true;
    shape_ = buildShape(geometry, pose.scale);
    if (!shape_)
        return;
    object_->setCollisionShape(shape_.get());
    object_->setWorldTransform(toBullet(pose.rotation, pose.origin));
    if (isFinite(pose.origin) && isFinite(pose.rotation) && isFinite(pose.scale))
        enterWorld();
}

std::unique_ptr<btCollisionShape> ColliderBody::buildShape(const ColliderGeometry& g,
                                                           const Vec3& signedScale) {
    // Box, sphere and capsule look the same mirrored, so they use the size of the scale alone; a
    // mesh needs the sign to mirror its triangles.
    const Vec3 scale = glm::abs(signedScale);
    switch (g.kind) {
        case ColliderGeometry::Kind::None:
            return nullptr;
        case ColliderGeometry::Kind::Box: {
            const Vec3 half = glm::abs(g.size) * scale * 0.5f;
            if (!isFinite(half)) {
                Log::get().warning(describe(collider_) + ": the box size is not finite");
                return nullptr;
            }
            auto box = std::make_unique<btBoxShape>(toBullet(half));
            // Bullet counts the margin inside the box, so the outer size stays the same. A 2 x 2 x
            // 0.02 box has a smallest half side of 0.01 and gets a margin of 0.005.
            box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderGeometry::Kind::Sphere: {
            // A sphere cannot become an ellipsoid, so the largest axis decides: a radius of 0.5
            // under a scale of (1, 2, 3) gives 1.5.
            const float r = std::abs(g.radius) * std::max({scale.x, scale.y, scale.z});
            if (!std::isfinite(r)) {
                Log::get().warning(describe(collider_) + ": the radius is not finite");
                return nullptr;
            }
            return std::make_unique<btSphereShape>(btScalar(r));
        }
        case ColliderGeometry::Kind::Capsule: {
            int axis = g.direction;
            if (axis < 0 || axis > 2) {
                Log::get().warning(describe(collider_) + ": direction " + std::to_string(axis) +
                                   " is not an axis (0 = X, 1 = Y, 2 = Z); using Y");
                axis = 1;
            }
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::abs(g.radius) * across;
            // Bullet wants the length between the cap centres. Along Y with radius 0.5, height 2
            // and scale (1, 2, 3), the radius becomes 1.5 and the length 4 - 3 = 1; if the caps
            // use up the height, it is 0.
            const float length = std::max(0.0f, std::abs(g.height) * scale[axis] - 2.0f * r);
            if (!std::isfinite(r) || !std::isfinite(length)) {
                Log::get().warning(describe(collider_) + ": the capsule size is not finite");
                return nullptr;
            }
            if (axis == 0)
                return std::make_unique<btCapsuleShapeX>(btScalar(r), btScalar(length));
            if (axis == 2)
                return std::make_unique<btCapsuleShapeZ>(btScalar(r), btScalar(length));
            return std::make_unique<btCapsuleShape>(btScalar(r), btScalar(length));
        }
        case ColliderGeometry::Kind::Mesh: {
            std::string problem;
            // Held in a member because the scaled shape below only points to the mesh's shape, and
            // because describeTriangleHit() reads the vertices from it.
            mesh_ = meshes_.get(g.mesh, problem);
            if (!mesh_) {
                Log::get().warning(describe(collider_) + ": mesh '" +
                                   (g.mesh ? g.mesh->name : std::string()) +
                                   "' cannot collide: " + problem);
                return nullptr;
            }
            return std::make_unique<btScaledBvhTriangleMeshShape>(&mesh_->shape(),
                                                                  toBullet(signedScale));
        }
    }
    return nullptr;
}

void ColliderBody::enterWorld() {
    if (inWorld_)
        return;
    // Read again on each entry, since sync() does not follow layer changes while the body is out
    // of the world.
    group_ = static_cast<int>(LayerTable::maskOf(collider_.object().layer()));
    // A filter mask of 0 keeps Bullet from pairing bodies with each other (nothing here
    // reacts to contacts); queries do their own filtering.
    world_.addCollisionObject(object_.get(), group_, 0);
    inWorld_ = true;
}

void ColliderBody::leaveWorld() {
    // Makes a second call harmless, as when the destructor runs for a body that never entered.
    if (!inWorld_)
        return;
    world_.removeCollisionObject(object_.get());
    inWorld_ = false;
}

Vec3 ColliderBody::worldVertex(std::uint32_t index) const {
    const Vec3& local = mesh_->mesh().positions[index];
    // Applies the steps in the order Bullet does for the scaled mesh. Only valid while `mesh_` is
    // set.
    return pose_.origin + pose_.rotation * (local * pose_.scale);
}

void ColliderBody::describeTriangleHit(int triangle, const Vec3& towards, RaycastHit& hit) const {
    // Without a mesh or a triangle number there is nothing to add, and the hit keeps what it
    // already has.
    if (!mesh_ || triangle < 0)
        return;
    const Mesh& mesh = mesh_->mesh();
    // Three indices make a triangle, so triangle 4 uses entries 12, 13 and 14.
    const auto first = static_cast<std::size_t>(triangle) * 3;
    if (first + 2 >= mesh.indices.size())
        return;
    const std::uint32_t ia = mesh.indices[first];
    const std::uint32_t ib = mesh.indices[first + 1];
    const std::uint32_t ic = mesh.indices[first + 2];
    hit.triangleIndex = triangle;

    // Weights in the mesh's own space, where the texture coordinates were laid out.
    const Vec3 local = glm::inverse(pose_.rotation) * (hit.point - pose_.origin) / pose_.scale;
    // `local` undoes worldVertex() step by step; the division works because currentPose() keeps
    // the scale away from zero.
    const Vec3 w =
        barycentricWeights(local, mesh.positions[ia], mesh.positions[ib], mesh.positions[ic]);
    // A mesh without one texture coordinate per vertex leaves `textureCoord` as it was.
    if (mesh.uvs.size() == mesh.positions.size())
        hit.textureCoord = w.x * mesh.uvs[ia] + w.y * mesh.uvs[ib] + w.z * mesh.uvs[ic];

    // Bullet turns the unscaled face normal, which tilts under a non-uniform scale; the face
    // in world space gives the true one.
    const Vec3 a = worldVertex(ia);
    const Vec3 n = glm::cross(worldVertex(ib) - a, worldVertex(ic) - a);
    const float length = glm::length(n);
    // A triangle squashed to a line has no normal of its own, so the one already in the hit stays.
    if (length > 0.0f && std::isfinite(length)) {
        const Vec3 unit = n / length;
        // Mirroring reverses the winding and with it the cross product, so the side is settled by
        // `towards` instead.
        hit.normal = glm::dot(unit, towards) < 0.0f ? -unit : unit;
    }
}

}  // namespace engine
