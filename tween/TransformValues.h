#pragma once

#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}

namespace tween {

// The position, rotation and scale a tween drives, read and written the same way by tweens
// and by the components that set their start and end values.
//
// A UI element (an object with a RectTransform) is placed by its rect transform: its local
// position is its pivot in the parent's rect (canvas units) and its world position is the
// pivot on the screen (pixels), each with the Transform's z as the third value. Any other
// object uses its Transform's local or world position. Rotation and scale are always the
// Transform's (a UI element turns and scales with them).
class TransformValues {
  public:
    static engine::Vec3 position(const engine::SceneObject& object, bool local);
    static void setPosition(engine::SceneObject& object, const engine::Vec3& value, bool local);
    static engine::Quat rotation(const engine::SceneObject& object, bool local);
    static void setRotation(engine::SceneObject& object, const engine::Quat& value, bool local);
    static engine::Vec3 scale(const engine::SceneObject& object);
    static void setScale(engine::SceneObject& object, const engine::Vec3& value);
};

}  // namespace tween
