/*
 * Builds JSON material descriptions for the yard: textures appear as generator names with
 * parameters, and no pixels are drawn here. washableMaterial pairs a clean texture with a layer of
 * grime and asks lowerEdgeOf where the dirt should gather. sceneryMaterial picks a fixed recipe by
 * surface, then adds the caller's seed, size and tiling. Nothing is kept between calls, so their
 * order does not matter.
 */
#include "app/contentgen/YardLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/contentgen/SceneJson.h"

namespace app::contentgen {

namespace {

using engine::Json;

// Which edge of a plane's dirt mask is the bottom as the plane stands in the yard, so moss
// and rain streaks gather there. Walls turned -90 degrees about X have v going up; fence
// panels and the van's right side have u going down, the van's left side u going up, its
// front v going down. Flat planes (floor, seats) have no bottom.
std::string lowerEdgeOf(const WashableSpec& w) {
    // The three angles are compared as written, within 0.001 and without wrapping: -90 about X
    // matches, but the same turn written as 270 does not and ends at "none".
    const auto is = [&](double x, double y, double z) {
        return std::abs(w.rotation[0] - x) < 1e-3 && std::abs(w.rotation[1] - y) < 1e-3 &&
               std::abs(w.rotation[2] - z) < 1e-3;
    };
    if (is(-90, 0, 0))
        return "bottom";
    if (is(90, 0, 0))
        return "top";
    if (is(0, 0, -90))
        return "right";
    if (is(0, 0, 90))
        return "left";
    // Other turns end here too, such as a panel tilted 45 degrees; washableMaterial then drops
    // moss and streaks unless the spec names a side.
    return "none";
}

// The dirt mask's side on every device profile (the Washable template's and the profiles'
// paint texture size): the grime is drawn at that size, so its colour is as sharp as the
// mask can show it.
constexpr int kMaskSide = 256;
// The grid the grime's cover is worked out on: the cover every level's counts and timings
// were set with, spread over the mask by the paint texture's own filter.
constexpr int kCoverSide = 128;

}  // namespace

Json washableMaterial(const WashableSpec& w) {
    const CleanLook& clean = w.clean;
    const DirtLook& dirt = w.dirt;
    // A side named in the spec wins over the one worked out from the rotation, so even a flat
    // plane can have moss and streaks.
    const std::string lower = dirt.mossSide.empty() ? lowerEdgeOf(w) : dirt.mossSide;
    Json texture = Json{{"generator", clean.generator}, {"seed", w.seed}};
    // The spec's parameters go in last, so one called "seed" or "generator" would replace the
    // value set above.
    for (const auto& [key, value] : clean.params.items())
        texture[key] = value;
    // The cover grid has half the mask's side, so one cover cell spreads over 2 x 2 texels of
    // grime. Moss and streaks need a lower edge: with "none" both amounts become zero whatever the
    // spec asks for, while patches stay.
    Json grime = Json{{"generator", "grime"},
                      {"seed", w.seed},
                      {"width", kMaskSide},
                      {"height", kMaskSide},
                      {"coverWidth", kCoverSide},
                      {"coverHeight", kCoverSide},
                      {"color", dirt.color},
                      {"dark", dirt.dark},
                      {"moss", dirt.moss},
                      {"mossSide", lower},
                      {"mossAmount", lower == "none" ? 0.0 : dirt.mossAmount},
                      {"patches", dirt.patches},
                      {"streaks", lower == "none" ? 0.0 : dirt.streaks}};
    // Whole repeats make the pattern end on a tile boundary at the plane's edges: 5 m at 2 m per
    // repeat is 2.5, rounded to 3, so a repeat shrinks to about 1.67 m. The floor of 1 is for
    // small planes: 0.5 m at 2 m would round to 0 and lose the pattern.
    const double repeatU = std::max(1.0, std::round(w.size[0] / clean.metresPerRepeat[0]));
    const double repeatV = std::max(1.0, std::round(w.size[1] / clean.metresPerRepeat[1]));
    // Scaling is given for the clean texture alone. The grime is drawn for the whole plane, and
    // repeating it would bring the mossy edge back part way up.
    return Json{{"shader", "Korvane/Legacy/Dirt/Solid"},
                {"color", rgb({1, 1, 1})},
                {"keywords", Json::array({"DIRT_TEX"})},
                {"floats", Json{{"_Glossiness", clean.gloss}}},
                {"textures", Json{{"_MainTex", texture}, {"_DirtTex", grime}}},
                {"textureScales", Json{{"_MainTex", Json::array({repeatU, repeatV})}}}};
}

Json sceneryMaterial(Surface surface, double tilingU, double tilingV, int seed, int texels) {
    Json texture;
    double gloss = 0.2;
    // There is no default case: a surface added to the enum needs its own recipe here, or its
    // texture gets no generator and its gloss stays at 0.2.
    switch (surface) {
        case Surface::Brick:
            // Brick fixes its own size, so texels does not apply to it: 16 rows in 256 texels give
            // 16 texels a course, where the default 128 would give 8.
            texture = Json{{"generator", "brick"},
                           {"width", 256},
                           {"height", 256},
                           {"rows", 16},
                           {"columns", 6},
                           {"mortarWidth", 0.16},
                           {"color", rgb({0.66, 0.3, 0.21})},
                           {"mortar", rgb({0.68, 0.65, 0.6})}};
            gloss = 0.1;
            break;
        case Surface::Wood:
            texture =
                Json{{"generator", "planks"}, {"planks", 4}, {"color", rgb({0.6, 0.42, 0.26})}};
            gloss = 0.25;
            break;
        case Surface::Concrete:
            texture = Json{
                {"generator", "concrete"}, {"color", rgb({0.62, 0.62, 0.6})}, {"speckle", 0.15}};
            gloss = 0.1;
            break;
        case Surface::Asphalt:
            texture = Json{{"generator", "concrete"},
                           {"color", rgb({0.27, 0.27, 0.29})},
                           {"speckle", 0.8},
                           {"cracks", 6},
                           {"crackColor", rgb({0.12, 0.12, 0.13})}};
            gloss = 0.05;
            break;
        case Surface::Grass:
            texture = Json{{"generator", "grass"}};
            gloss = 0.0;
            break;
        case Surface::RoofTiles:
            texture = Json{{"generator", "tiles"}, {"color", rgb({0.6, 0.26, 0.17})}};
            gloss = 0.3;
            break;
        case Surface::Glass:
            texture = Json{{"generator", "glass"},
                           {"color", rgb({0.3, 0.42, 0.52})},
                           {"reflection", rgb({0.85, 0.92, 1.0})}};
            gloss = 1.0;
            break;
        case Surface::WhitePaint:
            texture = Json{{"generator", "paint"}, {"color", rgb({0.94, 0.94, 0.92})}};
            gloss = 0.5;
            break;
        case Surface::DarkMetal:
            texture = Json{{"generator", "paint"},
                           {"color", rgb({0.22, 0.24, 0.25})},
                           {"metal", rgb({0.5, 0.5, 0.52})}};
            gloss = 0.6;
            break;
        case Surface::VanPaint:
            texture =
                Json{{"generator", "paint"}, {"color", rgb({0.2, 0.48, 0.82})}, {"scratches", 30}};
            gloss = 0.8;
            break;
        case Surface::MailboxPaint:
            texture = Json{{"generator", "paint"}, {"color", rgb({0.16, 0.33, 0.72})}};
            gloss = 0.7;
            break;
        case Surface::Rubber:
            texture = Json{{"generator", "noise"},
                           {"scale", 16},
                           {"from", rgb({0.06, 0.06, 0.06})},
                           {"to", rgb({0.12, 0.12, 0.12})}};
            gloss = 0.1;
            break;
        case Surface::Leaves:
            // Foliage borrows the lawn's generator with its own colours and blade count, so a
            // change to how "grass" is drawn shows here as well.
            texture = Json{{"generator", "grass"},
                           {"color", rgb({0.2, 0.42, 0.16})},
                           {"dry", rgb({0.35, 0.55, 0.2})},
                           {"blades", 200}};
            gloss = 0.0;
            break;
        case Surface::Bark:
            texture = Json{{"generator", "planks"},
                           {"planks", 3},
                           {"direction", "vertical"},
                           {"seamWidth", 0},
                           {"color", rgb({0.36, 0.26, 0.18})}};
            gloss = 0.0;
            break;
        case Surface::GunPlastic:
            texture = Json{{"generator", "paint"},
                           {"color", rgb({0.96, 0.66, 0.08})},
                           {"metal", rgb({0.75, 0.55, 0.1})},
                           {"scratches", 6}};
            gloss = 0.6;
            break;
        case Surface::Steel:
            texture = Json{{"generator", "paint"},
                           {"color", rgb({0.72, 0.73, 0.76})},
                           {"metal", rgb({0.9, 0.9, 0.92})},
                           {"scratches", 40}};
            gloss = 1.0;
            break;
    }
    texture["seed"] = seed;
    // A recipe that sets its own width must set its height too, because the two are filled in
    // together. Brick does so; the other surfaces become squares of texels a side.
    if (!texture.contains("width")) {
        texture["width"] = texels;
        texture["height"] = texels;
    }
    return Json{{"shader", "Standard"},
                {"color", rgb({1, 1, 1})},
                {"floats", Json{{"_Glossiness", gloss}}},
                {"textures", Json{{"_MainTex", texture}}},
                {"textureScales", Json{{"_MainTex", Json::array({tilingU, tilingV})}}}};
}

}  // namespace app::contentgen
