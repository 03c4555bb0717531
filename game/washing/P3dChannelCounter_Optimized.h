#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "paint/PaintTexture.h"
#include "paint/TextureReader.h"

// Counts how much dirt is left on a washable: reads its dirt texture back shrunk, only in
// frames in which it was painted, and counts the texels whose alpha is still at or above the
// threshold, scaled back to full-resolution texels. The first non-zero count is the object's
// initial dirt.
class P3dChannelCounter_Optimized : public engine::Component {
    KORVANE_COMPONENT(P3dChannelCounter_Optimized)

    engine::Ref<paint::PaintTexture> PaintableTexture;
    bool Async = true;
    float Interval = 0.0f;
    int DownsampleSteps = 3;
    float Threshold = 0.5f;

    int TotalAlpha = 0;
    int CountA = 0;
    bool isInitialized = false;

    static void describe(engine::ComponentTypeBuilder<P3dChannelCounter_Optimized>& t);

    // Exposed for tests and tools.
    paint::TextureReader* reader() const { return currentReader.get(); }
    const std::optional<std::vector<std::uint8_t>>& pixels() const { return currentPixels; }
    // Takes a completed readback (the reader's completion callback).
    void OnReadbackComplete(std::span<const std::uint8_t> pixels);

  protected:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
    void onDestroy() override;

  private:
    void Recount();

    std::unique_ptr<paint::TextureReader> currentReader;
    std::optional<std::vector<std::uint8_t>> currentPixels;
    float threshold32 = 0.0f;
    float cooldown = 0.0f;
    int subscription = 0;
};
