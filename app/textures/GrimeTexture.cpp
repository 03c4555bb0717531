#include "app/textures/GrimeTexture.h"

#include <algorithm>
#include <cmath>

#include "app/textures/StretchedNoise.h"
#include "engine/render/TextureParams.h"
#include "engine/render/ValueNoise.h"
#include "engine/render/textures/TexelOps.h"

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

}  // namespace

std::shared_ptr<Texture> GrimeTexture::generate(const Json& json) {
    const TextureParams params(
        json, {"width", "height", "seed", "color", "dark", "moss", "alpha", "minAlpha", "patches",
               "streaks", "mossAmount", "mossSide", "mossReach", "scale"});
    const int width = params.width(128);
    const int height = params.height(128);
    const std::uint32_t seed = seedOf(params);
    const Color dirt = params.color("color", Color{0.36f, 0.28f, 0.18f, 1.0f});
    const Color dark = params.color("dark", Color{0.16f, 0.12f, 0.08f, 1.0f});
    const Color moss = params.color("moss", Color{0.22f, 0.36f, 0.1f, 1.0f});
    const float alpha = params.number("alpha", 0.8f, 0.0f, 1.0f);
    const float minAlpha = params.number("minAlpha", 0.62f, 0.0f, 1.0f);
    const float patchAmount = params.number("patches", 0.5f, 0.0f, 1.0f);
    const float streakAmount = params.number("streaks", 0.5f, 0.0f, 1.0f);
    const float mossAmount = params.number("mossAmount", 0.5f, 0.0f, 1.0f);
    const auto side = static_cast<MossSide>(
        choice(params, "mossSide", {"bottom", "top", "left", "right", "none"}, kBottom));
    const float reach = params.number("mossReach", 0.35f, 0.01f, 1.0f);
    const int cells = params.integer("scale", 6, 1, 64);

    const ValueNoise blotch(seed);
    const StretchedNoise runs(seed ^ 0x9e3779b9u);
    const ValueNoise growth(seed ^ 0x7f4a7c15u);
    const float scale = static_cast<float>(cells);
    auto texture = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        const float v = centreV(y, height);
        for (int x = 0; x < width; ++x) {
            const float u = centreU(x, width);
            const Frame f = frameOf(side, u, v);
            // Patches: slow blotches; only the upper part of the noise range counts, so the
            // heavy dirt comes in islands.
            const float b = blotch.fractal(u * scale, v * scale, cells, 4);
            const float patch = smoothstep(0.45f, 0.75f, b) * patchAmount;
            // Streaks: noise with many cells along the bottom edge and few up from it, so it
            // forms runs; stronger towards the top where the water started.
            const float r = runs.fractal(f.along * scale * 6.0f, f.up * 2.0f, cells * 6, 2, 3);
            const float streak = smoothstep(0.5f, 0.8f, r) * streakAmount * (0.55f + 0.45f * f.up);
            // Moss: thickest at its edge, patchy as it reaches in.
            const float g = growth.fractal(u * scale * 2.0f, v * scale * 2.0f, cells * 2, 3);
            const float edge = side == kNone ? 0.0f : 1.0f - smoothstep(0.0f, reach, f.up);
            const float mossCover = clamp01(edge * mossAmount * (0.55f + 0.9f * g));

            Color c = shade(dirt, 0.85f + 0.3f * b);
            c = mix(c, dark, clamp01(patch * 0.8f + streak * 0.7f));
            c = mix(c, shade(moss, 0.8f + 0.4f * g), mossCover);
            const float a = clamp01(alpha + 0.18f * patch + 0.12f * streak + 0.3f * mossCover -
                                    0.1f * (1.0f - b));
            put(*texture, x, y, withAlpha(c, std::max(a, minAlpha)));
        }
    }
    texture->markAllChanged();
    return texture;
}

}  // namespace app::textures
