#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Texture.h"

namespace paint {

// Counts the texels of a readback whose alpha is at or above a threshold, and keeps its own
// copy of the texels. A readback that differs from the one taken before only over a small area
// (see TextureReader::changedArea()) is counted over that area alone, against the copy, so
// counting costs what the paint changed rather than what the readback holds.
class ReadbackTally {
  public:
    // The alpha, on the 0..255 scale, a texel needs to be counted; NaN counts none. Takes
    // effect with the next readback taken.
    void setThreshold(float alpha);

    // Takes a readback all of whose texels may have changed: copies and counts all of them.
    void takeAll(std::span<const std::uint8_t> rgba);
    // Takes a readback (`width` texels a row) that differs from the last one taken only over
    // `changed`. Counts all of it instead when there is no last one of the same length, the
    // threshold changed, recountNext() was called, or `changed` does not fit the readback.
    void takeChanged(std::span<const std::uint8_t> rgba, int width,
                     const engine::Texture::Region& changed);
    // Makes the next readback be counted in full, for a subscriber that may have missed one.
    void recountNext() { stale_ = true; }

    // Texels at or above the threshold in the last readback taken (0 before the first).
    int count() const { return count_; }
    // The least alpha a texel needs to be counted (256: none counts).
    int minimumAlpha() const { return minimumAlpha_; }
    // The copy of the last readback; kept between readbacks and replaced only when the
    // length changes. Empty before the first.
    const std::optional<std::vector<std::uint8_t>>& texels() const { return texels_; }
    void clear();

  private:
    int countAll() const;

    std::optional<std::vector<std::uint8_t>> texels_;
    int minimumAlpha_ = 256;  // the least alpha that counts; 256 counts none
    int count_ = 0;
    bool stale_ = true;
};

}  // namespace paint
