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
    ConstantPixelSize = 0,     // a fixed factor (constantScaleFactor)
    ScaleWithScreenSize = 1,   // from the screen size against a reference resolution
    ScaleWithShorterSide = 2,  // from the screen's shorter side against the reference's
};

// Makes UI authored for one screen size fit others. Placed on a root canvas's object; its
// factor is the number of screen pixels per canvas unit.
//
// With ScaleWithScreenSize the factor blends the width ratio and the height ratio
// (screen / reference) by `matchWidthOrHeight` (0: width only, 1: height only) in log space,
// so halfway between a ratio of 2 and one of 0.5 is 1, not 1.25.
//
// With ScaleWithShorterSide the factor is the screen's shorter side over the reference's
// shorter side, whichever way the screen is turned: a 720-pixel-high landscape window and a
// 720-pixel-wide portrait one both draw a 720-unit reference side at 1 pixel per unit, so
// text and buttons keep their size when the window turns or narrows. A layout that needs more
// room than the shorter side gives sets `minimumCanvasSize`: the factor is lowered just
// enough for the canvas to keep at least that many units across (x) and up (y); 0 leaves an
// axis free.
class CanvasScaler : public Component {
    KORVANE_COMPONENT(CanvasScaler)

    static void describe(ComponentTypeBuilder<CanvasScaler>& t);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;  // clamped to 0..1 when used
    float constantScaleFactor = 1.0f;
    Vec2 minimumCanvasSize{0.0f, 0.0f};  // ScaleWithShorterSide only

    // The factor for the runtime's screen size.
    float scaleFactor() const;
    // The factor for a given screen size. Bad settings (a reference size or factor that is not
    // positive, or not a number) give 1.
    float scaleFactorFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::CanvasScaleMode> {
    static constexpr std::array<std::pair<engine::CanvasScaleMode, std::string_view>, 3> values{{
        {engine::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {engine::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
        {engine::CanvasScaleMode::ScaleWithShorterSide, "ScaleWithShorterSide"},
    }};
};
