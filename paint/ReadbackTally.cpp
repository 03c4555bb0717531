/*
 * Keeps a running count of the texels that reach an alpha threshold. A readback is either copied
 * and recounted whole by takeAll(), or changes the count by the difference between its new texels
 * and the kept copy. The second way works only while count, copy and threshold belong together;
 * stale_ marks when they may not, and takeAll() clears it.
 */
#include "paint/ReadbackTally.h"

#include <algorithm>
#include <cstring>

namespace paint {

void ReadbackTally::setThreshold(float alpha) {
    // The same comparison as alpha >= threshold in floats, done once for every alpha.
    int minimum = 256;
    // Runs downwards, so the last match is the smallest: 127.5 gives 128, a negative threshold
    // gives 0, and NaN or anything above 255 leaves 256.
    for (int a = 255; a >= 0; --a) {
        if (static_cast<float>(a) >= alpha)
            minimum = a;
    }
    // Thresholds such as 127.2 and 127.9 both give 128 and select the same texels, so no recount
    // is needed.
    if (minimum != minimumAlpha_)
        stale_ = true;
    minimumAlpha_ = minimum;
}

void ReadbackTally::takeAll(std::span<const std::uint8_t> rgba) {
    // One persistent buffer, replaced only when the readback length changes.
    if (texels_ && texels_->size() != rgba.size())
        texels_.reset();
    if (texels_)
        std::copy(rgba.begin(), rgba.end(), texels_->begin());
    else
        texels_.emplace(rgba.begin(), rgba.end());
    count_ = countAll();
    stale_ = false;
}

void ReadbackTally::takeChanged(std::span<const std::uint8_t> rgba, int width,
                                const engine::Texture::Region& changed) {
    const auto rowBytes = static_cast<std::size_t>(std::max(width, 0)) * 4;
    const bool fits =
        rowBytes > 0 && rgba.size() % rowBytes == 0 &&
        (changed.empty() || (changed.x0 >= 0 && changed.y0 >= 0 && changed.x1 <= width &&
                             static_cast<std::size_t>(changed.y1) <= rgba.size() / rowBytes));
    if (stale_ || !fits || !texels_ || texels_->size() != rgba.size()) {
        takeAll(rgba);
        return;
    }
    if (changed.empty())
        return;
    std::vector<std::uint8_t>& kept = *texels_;
    const auto x0 = static_cast<std::size_t>(changed.x0);
    const auto x1 = static_cast<std::size_t>(changed.x1);
    for (int y = changed.y0; y < changed.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * rowBytes;
        for (std::size_t i = row + x0 * 4 + 3; i < row + x1 * 4; i += 4) {
            // With a minimum of 128, an alpha going from 200 to 90 adds 0 - 1 = -1, and one going
            // from 200 to 150 adds 0. The old alpha comes from the copy, so the row is overwritten
            // only after this loop.
            count_ += (rgba[i] >= minimumAlpha_ ? 1 : 0) - (kept[i] >= minimumAlpha_ ? 1 : 0);
        }
        std::memcpy(kept.data() + row + x0 * 4, rgba.data() + row + x0 * 4, (x1 - x0) * 4);
    }
}

void ReadbackTally::clear() {
    texels_.reset();
    count_ = 0;
    stale_ = true;
}

int ReadbackTally::countAll() const {
    int count = 0;
    if (texels_) {
        const std::vector<std::uint8_t>& p = *texels_;
        for (std::size_t i = 3; i < p.size(); i += 4)
            count += p[i] >= minimumAlpha_ ? 1 : 0;
    }
    return count;
}

}  // namespace paint
