#pragma once

#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/math/Math.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;

namespace engine {

class Collider;
class MeshShape;
class MeshShapeCache;

// A live collider's counterpart in Bullet's world: its collision object and shape, and the
// pose, scale and geometry they were built from. sync() brings them up to date; the body is
// in Bullet's world whenever the collider has a usable shape and a finite pose.
class ColliderBody {
  public:
    ColliderBody(Collider& collider, btCollisionWorld& world, MeshShapeCache& meshes);
    ~ColliderBody();
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;

    Collider& collider() const { return collider_; }
    bool inWorld() const { return inWorld_; }
    const btCollisionObject& object() const { return *object_; }
    btCollisionObject& object() { return *object_; }

    // Reads the collider's geometry and its object's world pose and scale; rebuilds the shape
    // when geometry or scale changed, moves the object when only the pose did.
    void sync();

    // Fills in what a hit on triangle `triangle` of a mesh collider adds: the triangle, the
    // texture coordinate at `hit.point` and the face normal (turned towards `towards`, the
    // side the query came from). Leaves other hits as they are.
    void describeTriangleHit(int triangle, const Vec3& towards, RaycastHit& hit) const;

  private:
    struct Pose {
        Vec3 origin{0.0f};  // the shape's centre: object position plus the scaled offset
        Quat rotation{kIdentityRotation};
        Vec3 scale{1.0f};  // world scale, each component kept away from zero
        bool operator==(const Pose&) const = default;
    };

    Pose currentPose() const;
    void rebuild(const ColliderGeometry& geometry, const Pose& pose);
    std::unique_ptr<btCollisionShape> buildShape(const ColliderGeometry& geometry,
                                                 const Vec3& scale);
    void enterWorld();
    void leaveWorld();
    // A mesh vertex, in world space, as the shape holds it.
    Vec3 worldVertex(std::uint32_t index) const;

    Collider& collider_;
    btCollisionWorld& world_;
    MeshShapeCache& meshes_;
    // Declared so that the object goes first, then the shape it points to, then the shared
    // triangle tree the shape wraps.
    std::shared_ptr<MeshShape> mesh_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    ColliderGeometry geometry_;
    Pose pose_;
    bool built_ = false;
    bool inWorld_ = false;
    int group_ = 0;
};

}  // namespace engine
