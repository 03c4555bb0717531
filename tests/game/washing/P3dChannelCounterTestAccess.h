#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/washing/P3dChannelCounter_Optimized.h"
#include "paint/TextureReader.h"

namespace game {

// Lets tests look at a pixel counter's reader and at the texels of its last readback.
struct P3dChannelCounterTestAccess {
    // The counter's reader; the counter must have one (it is made when the counter is enabled).
    static paint::TextureReader& reader(const P3dChannelCounter_Optimized& counter) {
        return *counter.currentReader;
    }
    static const std::optional<std::vector<std::uint8_t>>& pixels(
        const P3dChannelCounter_Optimized& counter) {
        return counter.tally.texels();
    }
};

}  // namespace game
