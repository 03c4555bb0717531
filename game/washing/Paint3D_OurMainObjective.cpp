#include "game/washing/Paint3D_OurMainObjective.h"

#include <algorithm>
#include <cmath>

#include "game/washing/Paint3D_AlphaChannelCounter.h"

namespace game {

float Paint3D_OurMainObjective::Overall_Percentage() {
    totalFilled = 0.0f;
    totalPercent = 0.0f;
    for (const engine::Ref<Paint3D_ObjectToBeWashed>& entry : m_WashingObjects) {
        // An object that is gone or has not started yet has no figures: it counts for nothing.
        const Paint3D_ObjectToBeWashed* washable = entry.get();
        Paint3D_AlphaChannelCounter* counter = washable ? washable->alphaCounter.get() : nullptr;
        if (!counter)
            continue;
        const float filled = counter->GetPixelsCount(false);
        // An object that needs no texels at all yields 0 / 0 for its share; it adds nothing.
        totalFilled += std::isnan(filled) ? 0.0f : filled;
        totalPercent += counter->desiredTotalPixels;
    }
    // Before any object has its totals both sums are 0: that reads as no progress.
    const float ratio = totalPercent > 0.0f ? totalFilled / totalPercent : 0.0f;
    finalPercent = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f) * 100.0f;
    if (finalPercent >= 100.0f && !isCompleted) {
        isCompleted = true;
        if (OnComplete)
            OnComplete();
    }
    return finalPercent;
}

}  // namespace game
