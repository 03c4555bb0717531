#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The project's 32 named layers. Layer n is bit n of a layer mask.
class LayerTable {
  public:
    static constexpr int kLayerCount = 32;

    // The project's table: the engine's built-in layers plus the game's own.
    static LayerTable standard();

    // Index of the layer with this name, or -1.
    int nameToLayer(std::string_view name) const;
    // Name of a layer, empty for an unnamed or out-of-range index.
    std::string_view layerToName(int layer) const;
    // Names a layer; returns false for an index outside 0..31.
    bool setName(int layer, std::string name);

    static constexpr std::uint32_t maskOf(int layer) {
        return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
    }

  private:
    std::array<std::string, kLayerCount> names_{};
};

}  // namespace engine
