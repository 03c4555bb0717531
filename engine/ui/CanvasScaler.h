#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// How a canvas scaler picks its factor.
enum class CanvasScaleMode {
    ConstantPixelSize = 0,    // a fixed factor (constantScaleFactor)
    ScaleWithScreenSize = 1,  // from the screen size against a reference resolution
};

// Makes UI authored for one screen size fit others. Placed on a root canvas's object; its
// factor is the number of screen pixels per canvas unit.
//
// With ScaleWithScreenSize the factor blends the width ratio and the height ratio
// (screen / reference) by `matchWidthOrHeight` (0: width only, 1: height only) in log space,
// so halfway between a ratio of 2 and one of 0.5 is 1, not 1.25.
class CanvasScaler : public Component {
    KORVANE_COMPONENT(CanvasScaler)

    static void describe(ComponentTypeBuilder<CanvasScaler>& t);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;  // clamped to 0..1 when used
    float constantScaleFactor = 1.0f;

    // The factor for the runtime's screen size.
    float scaleFactor() const;
    // The factor for a given screen size. Bad settings (a reference size or factor that is not
    // positive, or not a number) give 1.
    float scaleFactorFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::CanvasScaleMode> {
    static constexpr std::array<std::pair<engine::CanvasScaleMode, std::string_view>, 2> values{{
        {engine::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {engine::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
    }};
};
