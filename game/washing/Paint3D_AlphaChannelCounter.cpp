/*
 * Derives progress figures from the pixel counter on the same object. TakeTotals waits for the
 * initial count and fixes the totals once; from then on onUpdate refreshes the ratio and
 * percentage, while GetPixelsCount reads the live count itself.
 */
#include "game/washing/Paint3D_AlphaChannelCounter.h"

#include <algorithm>

#include "engine/routine/Waits.h"
#include "game/washing/ExtensionMethods.h"

namespace game {

void Paint3D_AlphaChannelCounter::describe(
    engine::ComponentTypeBuilder<Paint3D_AlphaChannelCounter>& t) {
    t.field("TargetPercentage", &Paint3D_AlphaChannelCounter::TargetPercentage);
}

void Paint3D_AlphaChannelCounter::onStart() {
    p3DChannel = engine::refTo(getComponent<P3dChannelCounter_Optimized>());
    startRoutine(TakeTotals());
}

engine::Routine Paint3D_AlphaChannelCounter::TakeTotals() {
    // Tested once per frame until the pixel counter has its initial count.
    co_await engine::WaitUntil{[this] {
        const P3dChannelCounter_Optimized* counter = p3DChannel.get();
        return counter && counter->isInitialized;
    }};
    const float total = static_cast<float>(p3DChannel->TotalAlpha);
    desiredTotalPixels = TargetPercentage / 100.0f * total;
    // The factor that stretches washed dirt to progress, so TargetPercentage must be above 0. A
    // target of 80 gives 125.
    desiredPercentage = 100.0f / TargetPercentage * 100.0f;
    TotalPixels = total;
    P3d_HasAssigned = true;
}

void Paint3D_AlphaChannelCounter::onUpdate() {
    const P3dChannelCounter_Optimized* counter = p3DChannel.get();
    if (P3d_HasAssigned && counter) {
        // The clamp covers a count above the initial total.
        AlphaRatio = std::clamp(static_cast<float>(counter->CountA) / TotalPixels, 0.0f, 1.0f);
        WashedPercentage = ExtensionMethods::ToPercentage(1.0f - AlphaRatio);
    } else {
        AlphaRatio = 1.0f;
    }
}

float Paint3D_AlphaChannelCounter::GetAlphaPercentage(bool inverse) {
    // With a target of 80, a ratio of 0.6 gives 125 - 75 = 50, and 0.2 gives the full 100. Before
    // the totals are taken the result is 0.
    float x = desiredPercentage - desiredPercentage * AlphaRatio;
    x = std::clamp(x, 0.0f, 100.0f);
    GetRequiredAplhaPercent = x;
    return inverse ? 100.0f - x : x;
}

float Paint3D_AlphaChannelCounter::GetPixelsCount(bool inverse) {
    if (!P3d_HasAssigned)
        return 0.0f;
    const float c =
        std::clamp((TotalPixels - static_cast<float>(p3DChannel ? p3DChannel->CountA : 0)) /
                       desiredTotalPixels,
                   0.0f, 1.0f) *
        desiredTotalPixels;
    // Stored before inversion, so the field holds cleaned texels whichever way the caller asks.
    GetRequiredPixels = c;
    return inverse ? desiredTotalPixels - c : c;
}

}  // namespace game
