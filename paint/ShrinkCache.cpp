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
    blockWidth_ = 1;
    blockHeight_ = 1;
    for (int i = 0; i < steps_; ++i) {
        const Size next = TexelShrinker::sizeAfter(sizes_.back().width, sizes_.back().height, 1);
        if (next == sizes_.back())
            break;
        blockWidth_ *= next.width != sizes_.back().width ? 2 : 1;
        blockHeight_ *= next.height != sizes_.back().height ? 2 : 1;
        sizes_.push_back(next);
    }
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

ShrinkCache::Region ShrinkCache::blocksCovering(const Region& changed) const {
    // Only whole blocks are read; past them lie the columns and rows odd sides leave out.
    const int readWidth = shrunk_.width * blockWidth_;
    const int readHeight = shrunk_.height * blockHeight_;
    Region blocks;
    blocks.x0 = std::max(changed.x0, 0) / blockWidth_ * blockWidth_;
    blocks.y0 = std::max(changed.y0, 0) / blockHeight_ * blockHeight_;
    blocks.x1 = std::min((std::max(changed.x1, 0) + blockWidth_ - 1) / blockWidth_ * blockWidth_,
                         readWidth);
    blocks.y1 = std::min((std::max(changed.y1, 0) + blockHeight_ - 1) / blockHeight_ * blockHeight_,
                         readHeight);
    if (changed.empty() || blocks.empty())
        return {};
    return blocks;
}

ShrinkCache::Region ShrinkCache::shrunkArea(const Region& blocks) const {
    return {blocks.x0 / blockWidth_, blocks.y0 / blockHeight_, blocks.x1 / blockWidth_,
            blocks.y1 / blockHeight_};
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
    // Each step pairs the region's sides as the whole texture's shrink pairs them there; the
    // last step writes straight into the cached texels.
    const std::uint8_t* from = texels;
    std::size_t fromStride = rowStride;
    for (std::size_t i = 0; i < steps; ++i) {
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
