#pragma once

#include <cstdint>

#include "engine/reflect/FieldCodecFwd.h"
#include "engine/reflect/Json.h"

namespace engine {

// A set of layers, bit n for layer n. Scene files write it as a number or as a list of layer
// names: ["Water", "UI"]. Names are read with the layer table of the decode context (the
// runtime's, for scene files; the project's standard table for a plain context) and written
// with the standard table.
struct LayerMask {
    std::uint32_t value = 0;

    bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << static_cast<unsigned>(layer))) != 0;
    }
    LayerMask inverted() const { return LayerMask{~value}; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

class DecodeContext;

template <>
struct FieldCodec<LayerMask> {
    static void decode(const Json& in, LayerMask& out, DecodeContext& ctx);
    static Json encode(const LayerMask& value);
};

}  // namespace engine
