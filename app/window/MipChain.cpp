/*
 * Shrinks a texture step by step into ever smaller levels held in memory, and after a change
 * remakes only the part of each level that the change reaches. The full build and the partial
 * update both walk from large to small, because each level is read from the one just made above
 * it. The size recorded by the build bounds the regions of later updates.
 */
#include "app/window/MipChain.h"

#include <algorithm>

#include "paint/TexelShrinker.h"

namespace app::window {

namespace {

// Rounds down but stops at 1: 5 gives 2, and 1 stays 1.
int halved(int side) {
    return std::max(1, side / 2);
}

std::size_t rowBytes(int width) {
    return static_cast<std::size_t>(width) * 4;
}

// Halves the part of `from` (fromWidth x fromHeight) under the region `to` of the next
// level (toWidth x toHeight) into `out`.
void halveRegion(const std::uint8_t* from, int fromWidth, int fromHeight, std::uint8_t* out,
                 int toWidth, int toHeight, const engine::Texture::Region& to) {
    // A side of 1 keeps its length, so its coordinates carry over unscaled. When 8 columns become
    // 4, target columns 1 to 3 (end excluded) read 4 source columns starting at column 2.
    const bool pairColumns = toWidth != fromWidth;
    const bool pairRows = toHeight != fromHeight;
    const int sx = pairColumns ? to.x0 * 2 : to.x0;
    const int sy = pairRows ? to.y0 * 2 : to.y0;
    const paint::TexelShrinker::Size shrunk{to.x1 - to.x0, to.y1 - to.y0};
    // halve() pairs a side exactly when its shrunk length differs from the length given.
    const int width = pairColumns ? shrunk.width * 2 : shrunk.width;
    const int height = pairRows ? shrunk.height * 2 : shrunk.height;
    paint::TexelShrinker::halve(
        from + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(fromWidth) +
                static_cast<std::size_t>(sx)) *
                   4,
        static_cast<std::size_t>(fromWidth), width, height,
        out + (static_cast<std::size_t>(to.y0) * static_cast<std::size_t>(toWidth) +
               static_cast<std::size_t>(to.x0)) *
                  4,
        static_cast<std::size_t>(toWidth), shrunk);
}

}  // namespace

void MipChain::release() {
    levels_ = {};
    updated_ = {};
}

// A 1 x 1 texture gets no levels, so built() stays false for it.
void MipChain::build(const engine::Texture& texture) {
    width_ = texture.width();
    height_ = texture.height();
    levels_.clear();
    int w = width_;
    int h = height_;
    const std::uint8_t* from = texture.data().data();
    while (w > 1 || h > 1) {
        Level level;
        level.width = halved(w);
        level.height = halved(h);
        level.texels.resize(rowBytes(level.width) * static_cast<std::size_t>(level.height));
        halveRegion(from, w, h, level.texels.data(), level.width, level.height,
                    Region{0, 0, level.width, level.height});
        levels_.push_back(std::move(level));
        // The level has been moved into the list, so its size and texels must be read from there.
        w = levels_.back().width;
        h = levels_.back().height;
        from = levels_.back().texels.data();
    }
    updated_.assign(levels_.size(), Region{});
}

const std::vector<MipChain::Region>& MipChain::update(const engine::Texture& texture,
                                                      Region changed) {
    // Reset first, so that levels the loop does not reach report an empty region.
    updated_.assign(levels_.size(), Region{});
    changed.x0 = std::max(changed.x0, 0);
    changed.y0 = std::max(changed.y0, 0);
    changed.x1 = std::min(changed.x1, width_);
    changed.y1 = std::min(changed.y1, height_);
    if (changed.empty())
        return updated_;
    int w = width_;
    int h = height_;
    const std::uint8_t* from = texture.data().data();
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        Level& level = levels_[i];
        // A paired side's texel x covers x * 2 and x * 2 + 1 of the level above.
        const auto side = [](int lo, int hi, bool paired, int limit) {
            // The end rounds up to take in a half-covered pair: 1 to 4 becomes 0 to 2. The limit
            // drops an odd side's last column: on a side of 5, 4 to 5 becomes 2 to 2, which is
            // empty.
            return paired ? std::pair{lo / 2, std::min((hi + 1) / 2, limit)} : std::pair{lo, hi};
        };
        const auto [x0, x1] = side(changed.x0, changed.x1, level.width != w, level.width);
        const auto [y0, y1] = side(changed.y0, changed.y1, level.height != h, level.height);
        changed = Region{x0, y0, x1, y1};
        // The levels below read only from this one, so nothing further down changes either.
        if (changed.empty())
            break;
        halveRegion(from, w, h, level.texels.data(), level.width, level.height, changed);
        updated_[i] = changed;
        w = level.width;
        h = level.height;
        from = level.texels.data();
    }
    return updated_;
}

}  // namespace app::window
