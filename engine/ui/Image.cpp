/*
 * Works out which part of an image's rect is drawn, as a fan of points in the unit square.
 * filledShape picks the full box, a box cut along one axis or a radial fan, while
 * hasVisibleContent answers from the same clamped amount without building a shape. The amount is
 * clamped on reading as well as on setting, because describe() binds the raw field and loaded
 * values bypass the setter.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldList.h"

namespace engine {

namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
float clampedFill(float amount) {
    return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vec2> box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Where a ray from the middle of the unit square at `degrees` (0 = right, counter-clockwise)
// leaves it.
Vec2 squareEdgeAt(float degrees) {
    const float r = glm::radians(degrees);
    const Vec2 direction{std::cos(r), std::sin(r)};
    // Dividing by the larger component stretches the ray to the nearest side: at 45 degrees both
    // are 0.707, so reach is 0.707 and the point is (1, 1).
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return Vec2{0.5f} + direction * reach;
}

std::vector<Vec2> radialFan(float fill, int origin, bool clockwise) {
    static constexpr float kStartDegrees[] = {270.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStartDegrees[origin >= 0 && origin <= 3 ? origin : 0];
    const float sweep = fill * 360.0f;
    const float sign = clockwise ? -1.0f : 1.0f;

    std::vector<Vec2> fan{Vec2{0.5f}, squareEdgeAt(start)};
    // The corners passed on the way, in the order the sweep meets them.
    std::vector<float> passed;
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees swept before this corner is met. fmod keeps the sign of its operand, so 720 is
        // added to keep it positive: clockwise from 270, corner 225 gives 765, hence 45.
        const float along = std::fmod((corner - start) * sign + 720.0f, 360.0f);
        // The test is strict because a corner exactly at the end of the sweep is added by the
        // final point below.
        if (along > 0.0f && along < sweep)
            passed.push_back(along);
    }
    std::sort(passed.begin(), passed.end());
    for (const float along : passed)
        fan.push_back(squareEdgeAt(start + sign * along));
    // Half a clockwise fill from the bottom gives the hub, bottom middle, bottom-left, top-left
    // and top middle.
    fan.push_back(squareEdgeAt(start + sign * sweep));
    return fan;
}

}  // namespace

void Image::describe(ComponentTypeBuilder<Image>& t) {
    describeBase(t);
    t.field("sprite", &Image::sprite)
        .field("type", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_);
}

float Image::fillAmount() const {
    return clampedFill(fillAmount_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = clampedFill(amount);
}

std::vector<Vec2> Image::filledShape() const {
    if (imageType == ImageType::Simple)
        return box(0.0f, 0.0f, 1.0f, 1.0f);
    const float fill = fillAmount();
    if (fill <= 0.0f)
        return {};
    const bool fromFarSide = fillOrigin == 1;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return fromFarSide ? box(1.0f - fill, 0.0f, 1.0f, 1.0f) : box(0.0f, 0.0f, fill, 1.0f);
        case FillMethod::Vertical:
            return fromFarSide ? box(0.0f, 1.0f - fill, 1.0f, 1.0f) : box(0.0f, 0.0f, 1.0f, fill);
        case FillMethod::Radial360:
            return radialFan(fill, fillOrigin, fillClockwise);
    }
    return {};
}

bool Image::hasVisibleContent() const {
    return color.a > 0.0f && (imageType == ImageType::Simple || fillAmount() > 0.0f);
}

}  // namespace engine
