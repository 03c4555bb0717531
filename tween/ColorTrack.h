#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "tween/TweenTrack.h"

namespace tween {

// Changes an image's colour, all four channels (alpha too).
class ColorTrack : public TweenTrack {
  public:
    ColorTrack(engine::Image& target, const engine::Color& end);

    const void* target() const override { return target_.get(); }
    void begin() override;
    void apply(float progress, int loopOffset) override;

  private:
    engine::Ref<engine::Image> target_;
    engine::Color start_;
    engine::Color end_;
};

}  // namespace tween
