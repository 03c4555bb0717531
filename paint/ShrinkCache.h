#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Texture.h"
#include "paint/TexelShrinker.h"

namespace paint {

// The shrunk copy of one texture at one size and step count, kept between readbacks so that a
// readback re-shrinks only the blocks that changed since the last one.
//
// After the shrink, texel (x, y) stands for the block of bw x bh source texels starting at
// (x * bw, y * bh), where bw (bh) is 2 to the number of steps that halved the width (height).
// Its value depends on that block only, and every block goes through the same sequence of
// pairings, so re-shrinking a whole block on its own gives exactly what the full shrink gives,
// odd sides included: the column or row an odd side leaves out lies past the last block and is
// never read.
//
// Not thread-safe: one thread at a time (the main thread, or the worker of the job that holds
// the cache while it runs).
class ShrinkCache {
  public:
    using Size = TexelShrinker::Size;
    using Region = engine::Texture::Region;

    // Sets the cache up for textures of `full` size shrunk by `steps` halvings and forgets the
    // texels it held (until shrinkAll()). Makes room in every buffer for the largest update,
    // so no later update of this size allocates; `allocations` counts the buffers that grew.
    void reset(Size full, int steps, int& allocations);
    // Whether reset() last set the cache up for this size and step count.
    bool matches(Size full, int steps) const;
    // Whether the cache holds a full shrunk copy (shrinkAll() succeeded since reset()).
    bool filled() const { return filled_; }

    // Shrinks the whole texture (full-size texels, row by row) into the cache; false (and not
    // filled) when `source` does not hold the texture's texels.
    bool shrinkAll(std::span<const std::uint8_t> source, int& allocations);

    // The source texels the shrunk texels over `changed` are made from: `changed` grown to
    // whole blocks and clipped to the blocks the shrink reads. Empty when nothing that is read
    // changed.
    Region blocksCovering(const Region& changed) const;
    // The shrunk texels a block-aligned region of the source makes.
    Region shrunkArea(const Region& blocks) const;
    // Re-shrinks the texels over `blocks` (a region from blocksCovering()). `texels` points at
    // the region's first (bottom left) texel, rows `rowStride` texels apart.
    void shrinkBlocks(const std::uint8_t* texels, std::size_t rowStride, const Region& blocks,
                      int& allocations);

    Size fullSize() const { return full_; }
    Size size() const { return shrunk_; }
    int blockWidth() const { return blockWidth_; }
    int blockHeight() const { return blockHeight_; }
    // The shrunk texels (row by row, size() of them); empty before the first shrinkAll().
    std::span<const std::uint8_t> texels() const { return texels_; }

  private:
    // Whether step `step` (from 0) of the whole texture's shrink halves both sides.
    bool pairsBoth(std::size_t step) const;

    // The size before each step that changes it, then the shrunk size: the sizes of the
    // whole texture's shrink, which decide what every block is paired with at each step.
    std::vector<Size> sizes_;
    Size full_;
    Size shrunk_;
    int steps_ = -1;
    int blockWidth_ = 1;
    int blockHeight_ = 1;
    // log2 of the block sides (each step doubles a side or leaves it), so that mapping
    // between source and shrunk texels, done for every readback, is a shift rather than a
    // division.
    int blockShiftX_ = 0;
    int blockShiftY_ = 0;
    bool filled_ = false;

    std::vector<std::uint8_t> texels_;
    std::vector<std::uint8_t> first_;  // ping-pong buffers between the steps of an update
    std::vector<std::uint8_t> second_;
};

}  // namespace paint
