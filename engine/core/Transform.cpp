/*
 * Stores the pose in local form alone and works out world values on request by walking up the
 * parent chain. World setters go the other way, converting into the parent's space and writing the
 * local fields, so a moved parent carries its children with no update step. setParent and
 * detachFromParent change parent_ and the parent's children_ together, and the order of children_
 * is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    // Normalizing at each level stops rounding error from building up along a deep chain.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const Quat& world) {
    const Quat w = glm::normalize(world);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * w) : w;
}

void Transform::setPositionAndRotation(const Vec3& position, const Quat& rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// Builds translation * rotation * scale, so a point is scaled first: scale 2 and position (5, 0,
// 0) without rotation take (1, 0, 0) to (7, 0, 0).
Mat4 Transform::localMatrix() const {
    Mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vec4(localPosition_, 1.0f);
    return m;
}

Mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f)
        return;
    const Vec3 f = glm::normalize(dir);
    Vec3 up = worldUp;
    // Nearly parallel vectors have a cross product close to zero, so looking straight up with the
    // default up takes +Z as the hint instead.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f)
        up = Vec3{0, 0, 1};
    // Basis with +Z along f and +Y as close to up as possible; +X = up x f keeps +X to the
    // right of +Z when looking down from +Y.
    const Vec3 r = glm::normalize(glm::cross(up, f));
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    setRotation(glm::quat_cast(basis));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this, so a transform counts as its own child; setParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

bool Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return true;
    // A loop in the links would keep root() from ever ending, so refuse before anything has
    // changed.
    if (parent && parent->isChildOf(*this))
        return false;
    // Read the world pose while the old parent is still linked; afterwards these getters answer
    // through the new one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        if (parent_) {
            // Divides out the new parent's scale per axis: world 6 under parent 2 gives local 3. A
            // zero axis cannot be divided out, so the world value is kept.
            const Vec3 ps = parent_->lossyScale();
            localScale_ = Vec3{ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                               ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        } else {
            localScale_ = worldScale;
        }
    }
    owner_.onParentChanged();
    return true;
}

void Transform::detachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // Each path segment is matched against direct children, and the first match in sibling
        // order wins without backtracking: if only the second of two "Arm" children has a "Hand",
        // "Arm/Hand" gives nullptr.
        for (const Transform* c : current->children_) {
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::siblingIndex() const {
    if (!parent_)
        return owner_.rootIndex();
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index is the final position: with three children, 5
    // becomes 2, the last place.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace engine
