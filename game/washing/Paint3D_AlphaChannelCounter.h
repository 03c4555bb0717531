#pragma once

#include "engine/core/Component.h"
#include "game/washing/P3dChannelCounter_Optimized.h"

namespace game {

// Turns a washable's dirt counts into the figures the game uses: the remaining fraction, the
// washed percentage, progress toward the object's target and the cleaned texels that count
// toward the level objective. The figures follow the previous frame's count.
class Paint3D_AlphaChannelCounter : public engine::Component {
    KORVANE_COMPONENT(Paint3D_AlphaChannelCounter)

    bool P3d_HasAssigned = false;
    float AlphaRatio = 1.0f;
    float WashedPercentage = 0.0f;
    float TargetPercentage = 100.0f;
    engine::Ref<P3dChannelCounter_Optimized> p3DChannel;
    float TotalPixels = 0.0f;
    float desiredTotalPixels = 0.0f;
    float desiredPercentage = 0.0f;
    float GetRequiredAplhaPercent = 0.0f;
    float GetRequiredPixels = 0.0f;

    // Progress toward the target, 0..100 (100 minus it with inverse).
    float GetAlphaPercentage(bool inverse);
    // Cleaned texels, capped at the ones needed (the ones still needed with inverse).
    float GetPixelsCount(bool inverse);
    float GetRealRatio(bool inverse) const { return inverse ? 1.0f - AlphaRatio : AlphaRatio; }

    static void describe(engine::ComponentTypeBuilder<Paint3D_AlphaChannelCounter>& t);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    engine::Routine TakeTotals();
};

}  // namespace game
