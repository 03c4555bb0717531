#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "tween/TweenTrack.h"

namespace tween {

// Moves an object's local or world position (see TransformValues). Positions are not
// snapped to whole units.
class PositionTrack : public TweenTrack {
  public:
    PositionTrack(engine::SceneObject& target, const engine::Vec3& end, bool local);

    const void* target() const override { return target_.get(); }
    void begin() override;
    void apply(float progress, int loopOffset) override;

  private:
    engine::Ref<engine::SceneObject> target_;
    engine::Vec3 start_{0.0f};
    engine::Vec3 end_;
    bool local_;
};

}  // namespace tween
