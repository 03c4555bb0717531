/*
 * Blends all four channels of an image's colour between two ends: begin takes the start colour
 * from the image, so it has to run before apply, which writes the mix for a given progress. Once
 * the image is gone, both do nothing.
 */
#include "tween/ColorTrack.h"

namespace tween {

ColorTrack::ColorTrack(engine::Image& target, const engine::Color& end)
    : target_(engine::refTo(&target)), end_(end) {}

void ColorTrack::begin() {
    if (const engine::Image* image = target_.get())
        start_ = image->color;
}

void ColorTrack::apply(float progress, int loopOffset) {
    engine::Image* image = target_.get();
    if (!image)
        return;
    // Not limited to 1: loopOffset 1 with progress 0.25 gives 1.25, so a channel going from 0 to
    // 0.4 reads 0.5.
    const float f = static_cast<float>(loopOffset) + progress;
    auto mix = [f](float a, float b) { return a + (b - a) * f; };
    image->color = {mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b),
                    mix(start_.a, end_.a)};
}

}  // namespace tween
