/*
 * Reads and writes the values that the position, rotation and scale tracks animate. Position is
 * the special case: with a RectTransform, x and y go through the rect and z through the Transform,
 * in both directions, so a value read here can be written back to the same place. Rotation and
 * scale go straight to the Transform.
 */
#include "tween/TransformValues.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace tween {

engine::Vec3 TransformValues::position(const engine::SceneObject& object, bool local) {
    const engine::Transform& t = object.transform();
    const engine::Vec3 own = local ? t.localPosition() : t.position();
    // The rect replaces x and y only; the depth stays the Transform's, in the same local or world
    // space.
    if (const auto* rect = object.getComponent<engine::RectTransform>()) {
        const engine::Vec2 placed = local ? rect->localPosition() : rect->position();
        return {placed.x, placed.y, own.z};
    }
    return own;
}

void TransformValues::setPosition(engine::SceneObject& object, const engine::Vec3& value,
                                  bool local) {
    engine::Transform& t = object.transform();
    auto* rect = object.getComponent<engine::RectTransform>();
    // Read before the rect is moved: for a UI element x and y are written back to the Transform as
    // read here, and only z changes.
    engine::Vec3 own = local ? t.localPosition() : t.position();
    if (rect) {
        // Only the depth goes to the Transform; a UI element is placed by its rect.
        if (local)
            rect->setLocalPosition({value.x, value.y});
        else
            rect->setPosition({value.x, value.y});
        own.z = value.z;
    } else {
        own = value;
    }
    if (local)
        t.setLocalPosition(own);
    else
        t.setPosition(own);
}

engine::Quat TransformValues::rotation(const engine::SceneObject& object, bool local) {
    const engine::Transform& t = object.transform();
    return local ? t.localRotation() : t.rotation();
}

void TransformValues::setRotation(engine::SceneObject& object, const engine::Quat& value,
                                  bool local) {
    engine::Transform& t = object.transform();
    if (local)
        t.setLocalRotation(value);
    else
        t.setRotation(value);
}

// There is no world variant: scale is read and written in local space only.
engine::Vec3 TransformValues::scale(const engine::SceneObject& object) {
    return object.transform().localScale();
}

void TransformValues::setScale(engine::SceneObject& object, const engine::Vec3& value) {
    object.transform().setLocalScale(value);
}

}  // namespace tween
