/*
 * Declares the track that drives an object's scale; the end is fixed at construction, while the
 * start is read from the object in begin, so begin must run before apply.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "tween/TweenTrack.h"

namespace tween {

// Scales an object (its Transform's local scale).
class ScaleTrack : public TweenTrack {
  public:
    ScaleTrack(engine::SceneObject& target, const engine::Vec3& end);

    const void* target() const override { return target_.get(); }
    void begin() override;
    void apply(float progress, int loopOffset) override;

  private:
    engine::Ref<engine::SceneObject> target_;
    engine::Vec3 start_{1.0f};
    engine::Vec3 end_;
};

}  // namespace tween
