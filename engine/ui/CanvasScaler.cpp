/*
 * Turns a screen size and the scaler's settings into the number of pixels per canvas unit. The
 * overload without arguments passes the application's current screen size to scaleFactorFor, which
 * does the arithmetic. Nothing is cached, so a resized window or an edited field shows at the next
 * call. Each path returns a finite factor above zero.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/reflect/FieldList.h"
#include "engine/services/Application.h"

namespace engine {

namespace {

bool isPositive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

void CanvasScaler::describe(ComponentTypeBuilder<CanvasScaler>& t) {
    t.field("scaleMode", &CanvasScaler::scaleMode)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("constantScaleFactor", &CanvasScaler::constantScaleFactor)
        .field("minimumCanvasSize", &CanvasScaler::minimumCanvasSize);
}

float CanvasScaler::scaleFactor() const {
    return scaleFactorFor(runtime().app().screenWidth(), runtime().app().screenHeight());
}

float CanvasScaler::scaleFactorFor(int screenWidth, int screenHeight) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return isPositive(constantScaleFactor) ? constantScaleFactor : 1.0f;
    if (!isPositive(referenceResolution.x) || !isPositive(referenceResolution.y) ||
        screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    if (scaleMode == CanvasScaleMode::ScaleWithShorterSide) {
        // Against an 800x600 reference, 1280x720 and 720x1280 both give 720 / 600 = 1.2.
        float factor =
            std::min(width, height) / std::min(referenceResolution.x, referenceResolution.y);
        // A minimum can only lower the factor: 1200 units across on a 720-pixel-wide screen turns
        // 1.2 into 720 / 1200 = 0.6.
        if (isPositive(minimumCanvasSize.x))
            factor = std::min(factor, width / minimumCanvasSize.x);
        if (isPositive(minimumCanvasSize.y))
            factor = std::min(factor, height / minimumCanvasSize.y);
        // The reciprocal is tested too, because layout divides the screen size by the factor and a
        // tiny one would give an infinite canvas.
        return isPositive(factor) && std::isfinite(1.0f / factor) ? factor : 1.0f;
    }
    const float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    // For 1600x600 against 800x600 the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about
    // 1.41.
    const float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    // Absurd reference sizes can underflow or overflow the factor.
    return isPositive(factor) && std::isfinite(1.0f / factor) ? factor : 1.0f;
}

}  // namespace engine
