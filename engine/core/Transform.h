#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and its place in
// the hierarchy. World space: +Y up, +Z forward, +X right; a positive yaw turns right.
// The parent and child links are kept consistent by the runtime: an object's children are
// destroyed with it, so the links never dangle.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = quatFromEulerDegrees(degrees);
    }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }
    void setPositionAndRotation(const Vec3& position, const Quat& rotation);
    // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    // Rotates by Euler degrees around the object's own axes.
    void rotate(const Vec3& eulerDegrees) {
        setLocalRotation(localRotation_ * quatFromEulerDegrees(eulerDegrees));
    }
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3{0, 1, 0});

    Transform* parent() const { return parent_; }
    Transform& root();
    // Re-parents (nullptr: to the scene root). With worldPositionStays the object keeps its
    // world pose; otherwise it keeps its local values. Refuses a parent inside its own subtree.
    bool setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const;
    // A descendant by name, or by a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;

    void detachFromParent();

    SceneObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{kIdentityRotation};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
