/*
 * Shared helpers for texture generators: colour arithmetic, texel access, curves, seeded values
 * and parameter checks. Colours stay unclamped floats while they are blended or shaded; limits
 * apply only when they are written as bytes. The parameter readers throw FieldError for a value
 * the pattern cannot use.
 */
#include "engine/render/textures/TexelOps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/reflect/FieldError.h"
#include "engine/render/LatticeNoise.h"

namespace engine::textures {

std::uint8_t toByte(float channel) {
    // Non-finite input, positive infinity included, becomes 0, because NaN would pass through
    // clamp and have no valid byte value.
    const float c = std::isfinite(channel) ? std::clamp(channel, 0.0f, 1.0f) : 0.0f;
    // Rounds to nearest rather than truncating: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

void put(Texture& texture, int x, int y, const Color& c) {
    std::uint8_t* texel = texture.texel(x, y);
    texel[0] = toByte(c.r);
    texel[1] = toByte(c.g);
    texel[2] = toByte(c.b);
    texel[3] = toByte(c.a);
}

Color get(const Texture& texture, int x, int y) {
    const std::uint8_t* t = texture.texel(x, y);
    return Color{t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f};
}

Color mix(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
}

Color shade(const Color& c, float factor) {
    return Color{c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float smoothstep(float edge0, float edge1, float x) {
    // Equal edges make a hard step and avoid dividing by zero. Reversed edges give a falling
    // curve: from 1 to 0, x = 0.25 yields t = 0.75 and about 0.84.
    if (edge0 == edge1)
        return x < edge0 ? 0.0f : 1.0f;
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float random01(std::uint32_t seed, int x, int y, int salt) {
    return latticeHash01(seed ^ 0x51ed270bu, x, y, salt);
}

int wrap(int value, int period) {
    if (period <= 0)
        return 0;
    // The remainder takes the sign of value, so negatives need shifting up: -1 with period 4 gives
    // -1, then 3.
    const int m = value % period;
    return m < 0 ? m + period : m;
}

float fract(float x) {
    return x - std::floor(x);
}

std::uint32_t seedOf(const TextureParams& params) {
    // Negative seeds convert modulo 2^32, so -1 becomes 4294967295 and distinct ints stay
    // distinct.
    return static_cast<std::uint32_t>(params.integer("seed", 0, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int evenRows(const TextureParams& params, int fallback) {
    const int rows = params.integer("rows", fallback, 2, 64);
    // With 5 rows, rows 4 and 0 would both be unshifted where the texture repeats, breaking the
    // bond.
    if (rows % 2 != 0)
        throw FieldError("rows", "expected an even number of rows, so the pattern tiles; got " +
                                     std::to_string(rows));
    return rows;
}

// The result is a position in `choices`, so callers depend on the list's order. Matching is exact
// and case-sensitive, and `fallback` is returned unchecked.
int choice(const TextureParams& params, std::string_view key,
           std::initializer_list<std::string_view> choices, int fallback) {
    const auto it = params.json().find(std::string(key));
    if (it == params.json().end())
        return fallback;
    std::string names;
    for (std::string_view c : choices)
        names += (names.empty() ? "\"" : ", \"") + std::string(c) + "\"";
    if (!it->is_string())
        throw FieldError(std::string(key), "expected one of " + names + ", got " + it->dump());
    const std::string value = it->get<std::string>();
    int index = 0;
    for (std::string_view c : choices) {
        if (value == c)
            return index;
        ++index;
    }
    throw FieldError(std::string(key), "expected one of " + names + ", got \"" + value + "\"");
}

}  // namespace engine::textures
