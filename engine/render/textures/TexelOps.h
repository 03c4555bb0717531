#pragma once
// Small pieces the procedural texture generators share: writing a colour into a texel,
// blending colours, seeded per-cell random values and the usual smoothing curves.

#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureParams.h"

namespace engine::textures {

std::uint8_t toByte(float channel);
void put(Texture& texture, int x, int y, const Color& c);
// Reads a texel back as a colour (what put() wrote, to 1/255).
Color get(const Texture& texture, int x, int y);

Color mix(const Color& a, const Color& b, float t);
// Multiplies the colour channels (not alpha) by `factor`.
Color shade(const Color& c, float factor);
Color withAlpha(Color c, float alpha);

float clamp01(float v);
float smoothstep(float edge0, float edge1, float x);

// A value in [0, 1) for the cell (x, y) of a seeded random field; `salt` keeps different uses
// of the same seed unrelated.
float random01(std::uint32_t seed, int x, int y, int salt);
// Integer `value` modulo `period`, always in [0, period).
int wrap(int value, int period);
// Fraction in [0, 1): x - floor(x).
float fract(float x);

// The "seed" parameter (any int, default 0) as the unsigned value the noise takes.
std::uint32_t seedOf(const TextureParams& params);
// An optional text parameter that must be one of `choices`; returns its index, or `fallback`
// when it is absent. Throws FieldError naming the parameter and the choices otherwise.
int choice(const TextureParams& params, std::string_view key,
           std::initializer_list<std::string_view> choices, int fallback);

// The "rows" parameter of a pattern whose odd rows are shifted half a cell (a running bond):
// 2 to 64 and even, so the pattern tiles. Throws FieldError otherwise.
int evenRows(const TextureParams& params, int fallback);

// Texel centre in texture coordinates: u from the left, v from the bottom row.
inline float centreU(int x, int width) {
    return (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
}
inline float centreV(int y, int height) {
    return (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
}

}  // namespace engine::textures
