#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "paint/PaintTexture.h"
#include "paint/ReadbackTally.h"
#include "paint/TextureReader.h"

namespace game {

// Counts how much dirt is left on a washable: reads its dirt texture back shrunk, asking only
// in frames in which it was painted, and counts the texels whose alpha is still at or above
// the threshold, scaled back to full-resolution texels. A finished readback is counted in the
// frame it comes in, whether or not the texture was painted again; between readbacks the
// count stands. The first non-zero count is the
// object's initial dirt. A readback that changed only part of the shrunk mask is counted over that
// part alone (the reader re-shrinks only what was painted, too).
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

    // Takes the figures of a resumed level: the initial dirt and the dirt left at its last
    // count. The counter counts as initialised; the next readback of the mask counts afresh.
    void RestoreCounts(int totalDirt, int dirtLeft);

    // Takes a completed readback all of whose pixels may have changed.
    void OnReadbackComplete(std::span<const std::uint8_t> pixels);
    // Takes a completed readback that changed only `changed` (in pixels, `width` a row) since
    // the last one (the reader's completion callback).
    void OnReadbackComplete(std::span<const std::uint8_t> pixels, int width,
                            const engine::Texture::Region& changed);

    // The last readback, shrunk as read (ShrunkWidth() x ShrunkHeight() RGBA texels); null
    // before the first. Dirt is the texels whose alpha is at least MinimumAlpha().
    const std::vector<std::uint8_t>* ShrunkTexels() const {
        return tally.texels() ? &*tally.texels() : nullptr;
    }
    int ShrunkWidth() const { return currentReader ? currentReader->width() : 0; }
    int ShrunkHeight() const { return currentReader ? currentReader->height() : 0; }
    int MinimumAlpha() const { return tally.minimumAlpha(); }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;
    void onDestroy() override;

  private:
    // Tests look at the reader and the last readback through this seam.
    friend struct P3dChannelCounterTestAccess;

    void Recount();

    std::unique_ptr<paint::TextureReader> currentReader;
    paint::ReadbackTally tally;  // the last readback and its count of dirty pixels
    float cooldown = 0.0f;
    int subscription = 0;
    bool delivered = false;  // a readback came in since the last count
};

}  // namespace game
