#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace paint {

// Shrinks RGBA 8 texels by repeated halvings, the way the dirt counter reads a mask back at a
// fraction of its size. One step halves the width (integer division) only if it is at least 3,
// and likewise the height; each shrunk texel is the rounded average of the 2x2 block it
// covers (2x1 or 1x2 when only one side halves). With an odd side the last column or row
// has no partner and is left out of that step.
class TexelShrinker {
  public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // The size after `steps` halvings (negative steps count as none).
    static Size sizeAfter(int width, int height, int steps);

    // Shrinks `source` (width x height RGBA texels, row by row) by `steps` halvings into
    // `out`, using `scratch` between steps. Both vectors are resized only when they are too
    // small, so repeated calls of the same size do not allocate; `allocations` counts the
    // times one of them had to grow. Returns the shrunk size; an empty size when `source`
    // does not hold width x height texels.
    static Size shrink(std::span<const std::uint8_t> source, int width, int height, int steps,
                       std::vector<std::uint8_t>& scratch, std::vector<std::uint8_t>& out,
                       int& allocations);

    // Makes `buffer` hold `bytes` bytes, growing its storage only when it is too small.
    static void fit(std::vector<std::uint8_t>& buffer, std::size_t bytes, int& allocations);
    // Makes room for `bytes` bytes in `buffer` without changing what it holds.
    static void reserve(std::vector<std::uint8_t>& buffer, std::size_t bytes, int& allocations);

    // One halving of `source` (width x height texels, rows `sourceStride` texels apart) into
    // `out` (shrunk.width x shrunk.height texels, rows `outStride` texels apart). A side is
    // paired exactly when its shrunk length differs from its length; shrink() decides that
    // with its rule above, a caller shrinking part of a texture passes the lengths that part
    // takes at this step of the whole texture's shrink.
    static void halve(const std::uint8_t* source, std::size_t sourceStride, int width, int height,
                      std::uint8_t* out, std::size_t outStride, Size shrunk);

    // Three halvings that each pair both sides, done at once: every 8 x 8 block of `source`
    // (blocksWide x blocksHigh blocks, rows `sourceStride` texels apart) becomes one texel of
    // `out` (rows `outStride` texels apart). Gives exactly the texels of three halve() calls,
    // without their intermediate buffers; this is the usual shrink of a dirt counter.
    static void shrinkEightByEight(const std::uint8_t* source, std::size_t sourceStride,
                                   int blocksWide, int blocksHigh, std::uint8_t* out,
                                   std::size_t outStride);
};

}  // namespace paint
