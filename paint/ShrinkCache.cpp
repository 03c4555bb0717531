#include "paint/ShrinkCache.h"

#include <algorithm>
#include <cstring>

namespace paint {

namespace {

std::size_t byteCount(TexelShrinker::Size size) {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
}

}  // namespace

void ShrinkCache::reset(Size full, int steps, int& allocations) {
    full_ = {std::max(full.width, 0), std::max(full.height, 0)};
    steps_ = std::max(steps, 0);
    filled_ = false;
    texels_.clear();

    // The same sequence of sizes TexelShrinker goes through, one step at a time.
    sizes_.clear();
    sizes_.push_back(full_);
    blockShiftX_ = 0;
    blockShiftY_ = 0;
    for (int i = 0; i < steps_; ++i) {
        const Size next = TexelShrinker::sizeAfter(sizes_.back().width, sizes_.back().height, 1);
        if (next == sizes_.back())
            break;
        blockShiftX_ += next.width != sizes_.back().width ? 1 : 0;
        blockShiftY_ += next.height != sizes_.back().height ? 1 : 0;
        sizes_.push_back(next);
    }
    blockWidth_ = 1 << blockShiftX_;
    blockHeight_ = 1 << blockShiftY_;
    shrunk_ = sizes_.back();

    // The largest thing any buffer holds is one step's worth of the whole texture: the full
    // shrink passes through it in `texels_` and its scratch, an update through the two
    // ping-pong buffers. Without a step the cache is a plain copy.
    const std::size_t largest = byteCount(sizes_.size() > 1 ? sizes_[1] : full_);
    TexelShrinker::reserve(texels_, largest, allocations);
    if (sizes_.size() > 1) {
        TexelShrinker::reserve(first_, largest, allocations);
        TexelShrinker::reserve(second_, largest, allocations);
    }
}

bool ShrinkCache::matches(Size full, int steps) const {
    return full == full_ && std::max(steps, 0) == steps_;
}

bool ShrinkCache::shrinkAll(std::span<const std::uint8_t> source, int& allocations) {
    filled_ = false;
    const Size size = TexelShrinker::shrink(source, full_.width, full_.height, steps_, first_,
                                            texels_, allocations);
    filled_ = size == shrunk_ && size.width > 0;
    return filled_;
}

bool ShrinkCache::pairsBoth(std::size_t step) const {
    return sizes_[step + 1].width != sizes_[step].width &&
           sizes_[step + 1].height != sizes_[step].height;
}

ShrinkCache::Region ShrinkCache::blocksCovering(const Region& changed) const {
    // Only whole blocks are read; past them lie the columns and rows odd sides leave out.
    // The block sides are powers of two, so rounding down to a block is clearing low bits
    // (the coordinates are clamped to non-negative first).
    const int readWidth = shrunk_.width << blockShiftX_;
    const int readHeight = shrunk_.height << blockShiftY_;
    const int maskX = ~(blockWidth_ - 1);
    const int maskY = ~(blockHeight_ - 1);
    Region blocks;
    blocks.x0 = std::max(changed.x0, 0) & maskX;
    blocks.y0 = std::max(changed.y0, 0) & maskY;
    blocks.x1 = std::min((std::max(changed.x1, 0) + blockWidth_ - 1) & maskX, readWidth);
    blocks.y1 = std::min((std::max(changed.y1, 0) + blockHeight_ - 1) & maskY, readHeight);
    if (changed.empty() || blocks.empty())
        return {};
    return blocks;
}

ShrinkCache::Region ShrinkCache::shrunkArea(const Region& blocks) const {
    // Block-aligned and non-negative: the shifts divide exactly.
    return {blocks.x0 >> blockShiftX_, blocks.y0 >> blockShiftY_, blocks.x1 >> blockShiftX_,
            blocks.y1 >> blockShiftY_};
}

void ShrinkCache::shrinkBlocks(const std::uint8_t* texels, std::size_t rowStride,
                               const Region& blocks, int& allocations) {
    if (!filled_ || blocks.empty())
        return;
    const Region area = shrunkArea(blocks);
    std::uint8_t* target =
        texels_.data() +
        (static_cast<std::size_t>(area.y0) * shrunk_.width + static_cast<std::size_t>(area.x0)) * 4;
    const auto targetStride = static_cast<std::size_t>(shrunk_.width);
    const std::size_t steps = sizes_.size() - 1;
    Size region{blocks.x1 - blocks.x0, blocks.y1 - blocks.y0};
    if (steps == 0) {
        const auto rowBytes = static_cast<std::size_t>(region.width) * 4;
        for (int y = 0; y < region.height; ++y) {
            std::memcpy(target + static_cast<std::size_t>(y) * targetStride * 4,
                        texels + static_cast<std::size_t>(y) * rowStride * 4, rowBytes);
        }
        return;
    }
    const std::uint8_t* from = texels;
    std::size_t fromStride = rowStride;
    std::size_t i = 0;
    // The usual case: the first three steps halve both sides, so each 8 x 8 block of the
    // region becomes one texel in a single pass (the region is block-aligned, so its sides
    // are multiples of 8).
    if (steps >= 3 && pairsBoth(0) && pairsBoth(1) && pairsBoth(2)) {
        const Size next{region.width / 8, region.height / 8};
        if (steps == 3) {
            TexelShrinker::shrinkEightByEight(from, fromStride, next.width, next.height, target,
                                              targetStride);
            return;
        }
        // Into first_, so that step 3 of the loop below (which writes second_) reads it.
        TexelShrinker::fit(first_, byteCount(next), allocations);
        TexelShrinker::shrinkEightByEight(from, fromStride, next.width, next.height, first_.data(),
                                          static_cast<std::size_t>(next.width));
        from = first_.data();
        fromStride = static_cast<std::size_t>(next.width);
        region = next;
        i = 3;
    }
    // Each step pairs the region's sides as the whole texture's shrink pairs them there; the
    // last step writes straight into the cached texels.
    for (; i < steps; ++i) {
        const Size next{
            sizes_[i + 1].width != sizes_[i].width ? region.width / 2 : region.width,
            sizes_[i + 1].height != sizes_[i].height ? region.height / 2 : region.height};
        if (i + 1 == steps) {
            TexelShrinker::halve(from, fromStride, region.width, region.height, target,
                                 targetStride, next);
            break;
        }
        std::vector<std::uint8_t>& buffer = i % 2 == 0 ? first_ : second_;
        TexelShrinker::fit(buffer, byteCount(next), allocations);
        TexelShrinker::halve(from, fromStride, region.width, region.height, buffer.data(),
                             static_cast<std::size_t>(next.width), next);
        from = buffer.data();
        fromStride = static_cast<std::size_t>(next.width);
        region = next;
    }
}

}  // namespace paint
