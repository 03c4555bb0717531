#include "paint/TexelShrinker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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
    const std::uint8_t* from = source.data();
    Size size{width, height};
    for (int i = 0; i < count; ++i) {
        const Size next{halvedSide(size.width), halvedSide(size.height)};
        std::vector<std::uint8_t>& target = (count - 1 - i) % 2 == 0 ? out : scratch;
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
        if (pairColumns && pairRows) {
            for (int x = 0; x < shrunk.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(x) * 8;
                const std::uint32_t texel = averageBlock(loadPair(row0 + i), loadPair(row1 + i));
                std::memcpy(target + static_cast<std::size_t>(x) * 4, &texel, 4);
            }
        } else if (pairColumns) {
            for (int x = 0; x < shrunk.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(x) * 8;
                for (std::size_t c = 0; c < 4; ++c) {
                    const unsigned sum = row0[i + c] + row0[i + 4 + c];
                    target[x * 4 + c] = static_cast<std::uint8_t>((sum + 1) / 2);
                }
            }
        } else {
            for (std::size_t i = 0; i < static_cast<std::size_t>(shrunk.width) * 4; ++i) {
                const unsigned sum = row0[i] + row1[i];
                target[i] = static_cast<std::uint8_t>((sum + 1) / 2);
            }
        }
    }
}

}  // namespace paint
