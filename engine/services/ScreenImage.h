#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture of the screen (or any image the game saves): 8-bit RGBA, rows from the top down.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // Whether `rgba` holds width × height texels.
    bool complete() const {
        return !empty() && rgba.size() >= static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height) * 4;
    }
    // The texel at (x, y), y counted from the top; x and y must be inside.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

}  // namespace engine
