#include "paint/TexelShrinker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// SSE2 is part of every x86-64 target, so the vector paths below are the ones built there;
// elsewhere the scalar loops do all of the work. Both give the same texels: the vector code
// uses the same sums and the same rounding, only four texels at a time.
#if defined(__SSE2__)
#include <emmintrin.h>
#define KORVANE_SHRINK_SSE2 1
#else
#define KORVANE_SHRINK_SSE2 0
#endif

namespace paint {

namespace {

int halvedSide(int side) {
    return side >= 3 ? side / 2 : side;
}

std::size_t byteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// How many of the steps still change the size; later ones would copy texels unchanged.
int effectiveSteps(int width, int height, int steps) {
    int count = 0;
    for (int i = 0; i < steps; ++i) {
        const int w = halvedSide(width);
        const int h = halvedSide(height);
        if (w == width && h == height)
            break;
        width = w;
        height = h;
        ++count;
    }
    return count;
}

constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;

// Two neighbouring texels (8 bytes) as one word.
std::uint64_t loadPair(const std::uint8_t* texels) {
    std::uint64_t word;
    std::memcpy(&word, texels, 8);
    return word;
}

// The rounded average of a 2 x 2 block, all four channels at once. Each word holds two texels;
// splitting it into its even and odd bytes gives every channel a 16-bit lane, wide enough for
// the sum of four (at most 1020) plus the rounding, so no carry crosses into the next channel.
// The lanes of the right-hand texel are then folded onto those of the left-hand one.
std::uint32_t averageBlock(std::uint64_t bottom, std::uint64_t top) {
    std::uint64_t even = (bottom & kEvenBytes) + (top & kEvenBytes);
    std::uint64_t odd = ((bottom >> 8) & kEvenBytes) + ((top >> 8) & kEvenBytes);
    even = (even + (even >> 32) + 0x0002000200020002ull) >> 2;
    odd = (odd + (odd >> 32) + 0x0002000200020002ull) >> 2;
    // Lane 0 holds channel 0 (even) or 1 (odd), lane 1 channel 2 or 3; each is at most 255.
    return static_cast<std::uint32_t>((even & 0xFF) | ((odd & 0xFF) << 8) | (even & 0xFF0000) |
                                      ((odd & 0xFF0000) << 8));
}

#if KORVANE_SHRINK_SSE2
__m128i load16(const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

void store16(std::uint8_t* bytes, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value);
}
#endif

#if KORVANE_SHRINK_SSE2
// The vector code holds texels "wide": two texels to a register, one in each 64-bit half, a
// 16-bit lane per channel. Lanes that wide hold the sum of four channels (at most 1020) plus
// the rounding, so no sum carries into the next channel.

// Texels 0 and 1 (2 and 3) of four in a register, wide.
__m128i widenLow(__m128i texels) {
    return _mm_unpacklo_epi8(texels, _mm_setzero_si128());
}
__m128i widenHigh(__m128i texels) {
    return _mm_unpackhi_epi8(texels, _mm_setzero_si128());
}

// Two side-by-side 2 x 2 blocks of wide texels: `bottomLeft` and `topLeft` hold the left
// block's bottom and top pair, `bottomRight` and `topRight` the right block's. Gives the
// rounded average (a + b + c + d + 2) >> 2 of each block, wide: the left block in the low half.
__m128i averageBlockPair(__m128i bottomLeft, __m128i bottomRight, __m128i topLeft,
                         __m128i topRight) {
    // Bottom + top of each column: the low halves of `left` and `right` hold the blocks'
    // left columns, the high halves their right ones.
    const __m128i left = _mm_add_epi16(bottomLeft, topLeft);
    const __m128i right = _mm_add_epi16(bottomRight, topRight);
    const __m128i sums =
        _mm_add_epi16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right));
    return _mm_srli_epi16(_mm_add_epi16(sums, _mm_set1_epi16(2)), 2);
}

// Four 2 x 2 blocks from two rows of eight texels, as four texels of one row, wide: texels 0
// and 1 in `low`, 2 and 3 in `high`. The bottom row's texels 0-7 are `bottomLeft` (0-3) and
// `bottomRight` (4-7), the top row's likewise.
struct WideRow {
    __m128i low;
    __m128i high;
};
WideRow averageRowOfFour(__m128i bottomLeft, __m128i bottomRight, __m128i topLeft,
                         __m128i topRight) {
    return {averageBlockPair(widenLow(bottomLeft), widenHigh(bottomLeft), widenLow(topLeft),
                             widenHigh(topLeft)),
            averageBlockPair(widenLow(bottomRight), widenHigh(bottomRight), widenLow(topRight),
                             widenHigh(topRight))};
}

// The same as bytes. Every lane is at most 255, so the saturating pack is a plain narrow.
__m128i averageFour(__m128i bottomLeft, __m128i bottomRight, __m128i topLeft, __m128i topRight) {
    const WideRow row = averageRowOfFour(bottomLeft, bottomRight, topLeft, topRight);
    return _mm_packus_epi16(row.low, row.high);
}
#endif

// `count` 2 x 2 blocks of the rows `row0` and `row1` (2 * count texels each) into `target`.
void averageBlocks(const std::uint8_t* row0, const std::uint8_t* row1, std::uint8_t* target,
                   int count) {
    int x = 0;
#if KORVANE_SHRINK_SSE2
    for (; x + 4 <= count; x += 4) {
        const std::size_t i = static_cast<std::size_t>(x) * 8;
        store16(target + static_cast<std::size_t>(x) * 4,
                averageFour(load16(row0 + i), load16(row0 + i + 16), load16(row1 + i),
                            load16(row1 + i + 16)));
    }
#endif
    for (; x < count; ++x) {
        const std::size_t i = static_cast<std::size_t>(x) * 8;
        const std::uint32_t texel = averageBlock(loadPair(row0 + i), loadPair(row1 + i));
        std::memcpy(target + static_cast<std::size_t>(x) * 4, &texel, 4);
    }
}

// `count` side-by-side pairs of texels of `row` into `target`: (a + b + 1) >> 1 per channel.
void averageColumnPairs(const std::uint8_t* row, std::uint8_t* target, int count) {
    int x = 0;
#if KORVANE_SHRINK_SSE2
    for (; x + 4 <= count; x += 4) {
        const std::size_t i = static_cast<std::size_t>(x) * 8;
        const __m128 left = _mm_castsi128_ps(load16(row + i));
        const __m128 right = _mm_castsi128_ps(load16(row + i + 16));
        // The float shuffle only moves whole texels: even ones to one register, odd ones to
        // the other. The unsigned byte average rounds halves up, as the scalar loop does.
        const __m128i even = _mm_castps_si128(_mm_shuffle_ps(left, right, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(left, right, _MM_SHUFFLE(3, 1, 3, 1)));
        store16(target + static_cast<std::size_t>(x) * 4, _mm_avg_epu8(even, odd));
    }
#endif
    for (; x < count; ++x) {
        const std::size_t i = static_cast<std::size_t>(x) * 8;
        for (std::size_t c = 0; c < 4; ++c) {
            const unsigned sum = row[i + c] + row[i + 4 + c];
            target[static_cast<std::size_t>(x) * 4 + c] = static_cast<std::uint8_t>((sum + 1) / 2);
        }
    }
}

// `bytes` bytes of `row0` and `row1`, one above the other, into `target`: (a + b + 1) >> 1.
void averageRows(const std::uint8_t* row0, const std::uint8_t* row1, std::uint8_t* target,
                 std::size_t bytes) {
    std::size_t i = 0;
#if KORVANE_SHRINK_SSE2
    for (; i + 16 <= bytes; i += 16)
        store16(target + i, _mm_avg_epu8(load16(row0 + i), load16(row1 + i)));
#endif
    for (; i < bytes; ++i) {
        const unsigned sum = row0[i] + row1[i];
        target[i] = static_cast<std::uint8_t>((sum + 1) / 2);
    }
}

}  // namespace

TexelShrinker::Size TexelShrinker::sizeAfter(int width, int height, int steps) {
    Size size{std::max(width, 0), std::max(height, 0)};
    for (int i = 0; i < steps; ++i) {
        const Size next{halvedSide(size.width), halvedSide(size.height)};
        if (next == size)
            break;
        size = next;
    }
    return size;
}

void TexelShrinker::fit(std::vector<std::uint8_t>& buffer, std::size_t bytes, int& allocations) {
    if (buffer.capacity() < bytes)
        ++allocations;
    buffer.resize(bytes);
}

void TexelShrinker::reserve(std::vector<std::uint8_t>& buffer, std::size_t bytes,
                            int& allocations) {
    if (buffer.capacity() < bytes) {
        ++allocations;
        buffer.reserve(bytes);
    }
}

TexelShrinker::Size TexelShrinker::shrink(std::span<const std::uint8_t> source, int width,
                                          int height, int steps, std::vector<std::uint8_t>& scratch,
                                          std::vector<std::uint8_t>& out, int& allocations) {
    if (width <= 0 || height <= 0 || source.size() != byteCount(width, height))
        return {};
    const int count = effectiveSteps(width, height, steps);
    if (count == 0) {
        fit(out, source.size(), allocations);
        std::copy(source.begin(), source.end(), out.begin());
        return {width, height};
    }
    // Ping-pong between the two buffers so that the last step lands in `out`.
    auto targetOf = [&](int step) -> std::vector<std::uint8_t>& {
        return (count - 1 - step) % 2 == 0 ? out : scratch;
    };
    const std::uint8_t* from = source.data();
    Size size{width, height};
    int i = 0;
    // A side halves at a step while it is at least 3, so the first three steps all halve both
    // sides when both are at least 12. Then shrunk texel (x, y) is made from the 8 x 8 block
    // at (8x, 8y) alone, and what odd sides leave out lies past the last block: the three
    // steps are one fused pass.
    if (count >= 3 && width >= 12 && height >= 12) {
        const Size third{width / 8, height / 8};
        std::vector<std::uint8_t>& target = targetOf(2);
        fit(target, byteCount(third.width, third.height), allocations);
        shrinkEightByEight(from, static_cast<std::size_t>(width), third.width, third.height,
                           target.data(), static_cast<std::size_t>(third.width));
        from = target.data();
        size = third;
        i = 3;
    }
    for (; i < count; ++i) {
        const Size next{halvedSide(size.width), halvedSide(size.height)};
        std::vector<std::uint8_t>& target = targetOf(i);
        fit(target, byteCount(next.width, next.height), allocations);
        halve(from, static_cast<std::size_t>(size.width), size.width, size.height, target.data(),
              static_cast<std::size_t>(next.width), next);
        from = target.data();
        size = next;
    }
    return size;
}

void TexelShrinker::halve(const std::uint8_t* source, std::size_t sourceStride, int width,
                          int height, std::uint8_t* out, std::size_t outStride, Size shrunk) {
    const bool pairColumns = shrunk.width != width;
    const bool pairRows = shrunk.height != height;
    const std::size_t rowBytes = sourceStride * 4;
    for (int y = 0; y < shrunk.height; ++y) {
        const int sy = pairRows ? y * 2 : y;
        const std::uint8_t* row0 = source + static_cast<std::size_t>(sy) * rowBytes;
        const std::uint8_t* row1 = pairRows ? row0 + rowBytes : row0;
        std::uint8_t* target = out + static_cast<std::size_t>(y) * outStride * 4;
        if (pairColumns && pairRows)
            averageBlocks(row0, row1, target, shrunk.width);
        else if (pairColumns)
            averageColumnPairs(row0, target, shrunk.width);
        else
            averageRows(row0, row1, target, static_cast<std::size_t>(shrunk.width) * 4);
    }
}

void TexelShrinker::shrinkEightByEight(const std::uint8_t* source, std::size_t sourceStride,
                                       int blocksWide, int blocksHigh, std::uint8_t* out,
                                       std::size_t outStride) {
    const std::size_t rowBytes = sourceStride * 4;
    for (int by = 0; by < blocksHigh; ++by) {
        const std::uint8_t* blockRow = source + static_cast<std::size_t>(by) * 8 * rowBytes;
        std::uint8_t* target = out + static_cast<std::size_t>(by) * outStride * 4;
        for (int bx = 0; bx < blocksWide; ++bx) {
            const std::uint8_t* block = blockRow + static_cast<std::size_t>(bx) * 8 * 4;
#if KORVANE_SHRINK_SSE2
            // The same three halvings, held wide in registers between the steps. First
            // 8 x 8 -> 4 x 4: each pair of rows gives one row of four texels.
            WideRow quarter[4];
            for (int r = 0; r < 4; ++r) {
                const std::uint8_t* bottom = block + static_cast<std::size_t>(r) * 2 * rowBytes;
                const std::uint8_t* top = bottom + rowBytes;
                quarter[r] = averageRowOfFour(load16(bottom), load16(bottom + 16), load16(top),
                                              load16(top + 16));
            }
            // 4 x 4 -> 2 x 2: the bottom row of two from rows 0 and 1, the top from 2 and 3.
            const __m128i bottomHalf =
                averageBlockPair(quarter[0].low, quarter[0].high, quarter[1].low, quarter[1].high);
            const __m128i topHalf =
                averageBlockPair(quarter[2].low, quarter[2].high, quarter[3].low, quarter[3].high);
            // 2 x 2 -> 1: the same block given as both blocks of the pair; the low half holds
            // the block's texel.
            const __m128i whole = averageBlockPair(bottomHalf, bottomHalf, topHalf, topHalf);
            const int texel = _mm_cvtsi128_si32(_mm_packus_epi16(whole, whole));
            std::memcpy(target + static_cast<std::size_t>(bx) * 4, &texel, 4);
#else
            // Three halve() calls on the block alone, through two small buffers.
            std::uint8_t quarter[4 * 4 * 4];
            std::uint8_t half[2 * 2 * 4];
            halve(block, sourceStride, 8, 8, quarter, 4, {4, 4});
            halve(quarter, 4, 4, 4, half, 2, {2, 2});
            halve(half, 2, 2, 2, target + static_cast<std::size_t>(bx) * 4, outStride, {1, 1});
#endif
        }
    }
}

}  // namespace paint
