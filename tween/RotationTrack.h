#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "tween/TweenTrack.h"

namespace tween {

// Turns an object's local or world rotation along the shorter way from its start rotation to
// the end rotation (spherical interpolation). Incremental loops keep turning by the same
// rotation: loop k runs from turn^k * start to turn^(k+1) * start.
class RotationTrack : public TweenTrack {
  public:
    RotationTrack(engine::SceneObject& target, const engine::Quat& end, bool local);

    const void* target() const override { return target_.get(); }
    void begin() override;
    void apply(float progress, int loopOffset) override;

  private:
    // turn^loopOffset * start, kept for the loop last asked for.
    const engine::Quat& loopStart(int loopOffset);

    engine::Ref<engine::SceneObject> target_;
    engine::Quat start_{engine::kIdentityRotation};
    engine::Quat end_;
    engine::Quat turn_{engine::kIdentityRotation};
    engine::Quat cachedStart_{engine::kIdentityRotation};
    int cachedOffset_ = 0;
    bool local_;
};

}  // namespace tween
