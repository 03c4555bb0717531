#include "app/textures/GrimeTexture.h"

#include <algorithm>
#include <cmath>

#include "app/textures/StretchedNoise.h"
#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"
#include "paint/MaskResampler.h"

namespace app::textures {

using namespace engine;
using namespace engine::textures;

namespace {

enum MossSide { kBottom, kTop, kLeft, kRight, kNone };

// Where a texel lies relative to the bottom edge (the moss side; v = 0 without moss):
// `up` is 0 at that edge and 1 at the opposite one, `along` runs along the edge.
struct Frame {
    float up;
    float along;
};

Frame frameOf(MossSide side, float u, float v) {
    switch (side) {
        case kTop:
            return {1.0f - v, u};
        case kLeft:
            return {u, v};
        case kRight:
            return {1.0f - u, v};
        case kBottom:
        case kNone:
            break;
    }
    return {v, u};
}

struct Settings {
    Color dirt, dark, moss;
    float alpha, minAlpha, patches, streaks, mossAmount, reach;
    MossSide side;
    int cells;
};

// The three noises the grime is made of, seeded from the texture's seed.
struct Noises {
    explicit Noises(std::uint32_t seed)
        : blotch(seed), runs(seed ^ 0x9e3779b9u), growth(seed ^ 0x7f4a7c15u) {}
    ValueNoise blotch;
    StretchedNoise runs;
    ValueNoise growth;
};

// How much dirt covers the surface at (u, v): slow blotches of heavier dirt, streaks and moss
// raise it above the base cover, never below `minAlpha`. The noise is smooth, so the cover is
// worked out on its own grid; only the colour needs every texel.
float coverAt(const Settings& s, const Noises& n, float u, float v) {
    const float scale = static_cast<float>(s.cells);
    const Frame f = frameOf(s.side, u, v);
    // Patches: only the upper part of the noise range counts, so the heavy dirt comes in
    // islands.
    const float b = n.blotch.fractal(u * scale, v * scale, s.cells, 4);
    const float patch = smoothstep(0.45f, 0.75f, b) * s.patches;
    // Streaks: noise with many cells along the bottom edge and few up from it, so it forms
    // runs; stronger towards the top where the water started.
    const float r = n.runs.fractal(f.along * scale * 6.0f, f.up * 2.0f, s.cells * 6, 2, 3);
    const float streak = smoothstep(0.5f, 0.8f, r) * s.streaks * (0.55f + 0.45f * f.up);
    // Moss: thickest at its edge, patchy as it reaches in.
    const float g = n.growth.fractal(u * scale * 2.0f, v * scale * 2.0f, s.cells * 2, 3);
    const float edge = s.side == kNone ? 0.0f : 1.0f - smoothstep(0.0f, s.reach, f.up);
    const float mossCover = clamp01(edge * s.mossAmount * (0.55f + 0.9f * g));
    const float a =
        clamp01(s.alpha + 0.18f * patch + 0.12f * streak + 0.3f * mossCover - 0.1f * (1.0f - b));
    return std::max(a, s.minAlpha);
}

// The grime's colour at (u, v), texel (x, y): the same blotches, streaks and moss as the
// cover, with finer octaves and tighter edges so stains end crisply at the texture's full
// resolution, and a grit of single texels over it.
Color colourAt(const Settings& s, const Noises& n, std::uint32_t seed, float u, float v, int x,
               int y) {
    const float scale = static_cast<float>(s.cells);
    const Frame f = frameOf(s.side, u, v);
    const float b = n.blotch.fractal(u * scale, v * scale, s.cells, 6);
    const float patch = smoothstep(0.56f, 0.64f, b) * s.patches;
    const float r = n.runs.fractal(f.along * scale * 6.0f, f.up * 2.0f, s.cells * 6, 2, 5);
    const float streak = smoothstep(0.6f, 0.68f, r) * s.streaks * (0.55f + 0.45f * f.up);
    const float g = n.growth.fractal(u * scale * 2.0f, v * scale * 2.0f, s.cells * 2, 5);
    const float edge = s.side == kNone ? 0.0f : 1.0f - smoothstep(0.0f, s.reach, f.up);
    const float mossCover = smoothstep(0.3f, 0.5f, edge * s.mossAmount * (0.55f + 0.9f * g));
    const float grit = random01(seed, x, y, 17);

    Color c = shade(s.dirt, 0.8f + 0.3f * b + 0.16f * (grit - 0.5f));
    c = mix(c, s.dark, clamp01(patch * 0.85f + streak * 0.75f));
    c = mix(c, shade(s.moss, 0.75f + 0.5f * g), mossCover);
    // A few darker specks of grit.
    if (grit > 0.93f)
        c = shade(c, 0.7f);
    return c;
}

}  // namespace

std::shared_ptr<Texture> GrimeTexture::generate(const Json& json) {
    const TextureParams params(json, {"width", "height", "coverWidth", "coverHeight", "seed",
                                      "color", "dark", "moss", "alpha", "minAlpha", "patches",
                                      "streaks", "mossAmount", "mossSide", "mossReach", "scale"});
    const int width = params.width(128);
    const int height = params.height(128);
    const int coverWidth = params.integer("coverWidth", width, 1, TextureParams::kMaxSize);
    const int coverHeight = params.integer("coverHeight", height, 1, TextureParams::kMaxSize);
    const std::uint32_t seed = seedOf(params);
    Settings s;
    s.dirt = params.color("color", Color{0.36f, 0.28f, 0.18f, 1.0f});
    s.dark = params.color("dark", Color{0.16f, 0.12f, 0.08f, 1.0f});
    s.moss = params.color("moss", Color{0.22f, 0.36f, 0.1f, 1.0f});
    s.alpha = params.number("alpha", 0.8f, 0.0f, 1.0f);
    s.minAlpha = params.number("minAlpha", 0.62f, 0.0f, 1.0f);
    s.patches = params.number("patches", 0.5f, 0.0f, 1.0f);
    s.streaks = params.number("streaks", 0.5f, 0.0f, 1.0f);
    s.mossAmount = params.number("mossAmount", 0.5f, 0.0f, 1.0f);
    s.side = static_cast<MossSide>(
        choice(params, "mossSide", {"bottom", "top", "left", "right", "none"}, kBottom));
    s.reach = params.number("mossReach", 0.35f, 0.01f, 1.0f);
    s.cells = params.integer("scale", 6, 1, 64);
    const Noises noises(seed);

    // The cover on its own grid, spread over the texture by the paint texture's own filter:
    // a dirt mask made from this texture then holds, texel for texel, the cover a mask made
    // from a texture of the cover's size would, and counts the same.
    Texture cover(coverWidth, coverHeight);
    for (int y = 0; y < coverHeight; ++y) {
        const float v = centreV(y, coverHeight);
        for (int x = 0; x < coverWidth; ++x)
            put(cover, x, y, Color{0, 0, 0, coverAt(s, noises, centreU(x, coverWidth), v)});
    }
    auto texture = std::make_shared<Texture>(width, height);
    paint::MaskResampler::resample(cover, *texture);

    for (int y = 0; y < height; ++y) {
        const float v = centreV(y, height);
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            const std::uint8_t a = texture->texel(x, y)[3];
            put(*texture, x, y, colourAt(s, noises, seed, u, v, x, y));
            texture->texel(x, y)[3] = a;
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
