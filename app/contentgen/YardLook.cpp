#include "app/contentgen/YardLook.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace app::contentgen {

namespace {

using engine::Json;

Json rgb(std::initializer_list<double> values) {
    Json out = Json::array();
    for (double v : values)
        out.push_back(std::round(v * 1000.0) / 1000.0);
    return out;
}

// Which edge of a plane's dirt mask is the bottom as the plane stands in the yard, so moss
// and rain streaks gather there. Walls turned -90 degrees about X have v going up; fence
// panels and the van's right side have u going down, the van's left side u going up, its
// front v going down. Flat planes (floor, seats) have no bottom.
std::string lowerEdgeOf(const WashableSpec& w) {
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
    return "none";
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

struct CleanLook {
    Json texture;
    double metresPerRepeat[2];  // how much of the plane one repeat of the texture covers
    double gloss;
};

struct DirtLook {
    Json color, dark, moss;
    double mossAmount;
    double patches;
    double streaks;
};

CleanLook cleanLookOf(const WashableSpec& w) {
    const std::string& id = w.id;
    if (id == "doormat")
        return {Json{{"generator", "grass"},
                     {"seed", w.seed},
                     {"color", rgb({0.66, 0.47, 0.24})},
                     {"dry", rgb({0.82, 0.64, 0.34})},
                     {"blades", 320}},
                {0.8, 0.8},
                0.05};
    if (id == "frontDoor")
        return {Json{{"generator", "planks"},
                     {"seed", w.seed},
                     {"direction", "vertical"},
                     {"planks", 5},
                     {"color", rgb({0.5, 0.25, 0.13})},
                     {"seam", rgb({0.16, 0.08, 0.04})}},
                {1.1, 2.2},
                0.45};
    if (id == "houseWall")
        return {Json{{"generator", "brick"},
                     {"seed", w.seed},
                     {"width", 256},
                     {"height", 256},
                     {"rows", 16},
                     {"columns", 6},
                     {"mortarWidth", 0.16},
                     {"color", rgb({0.66, 0.3, 0.21})},
                     {"mortar", rgb({0.68, 0.65, 0.6})}},
                {1.6, 1.15},
                0.1};
    if (id == "garageDoor")
        return {Json{{"generator", "planks"},
                     {"seed", w.seed},
                     {"planks", 6},
                     {"variation", 0.02},
                     {"seamWidth", 0.05},
                     {"color", rgb({0.93, 0.93, 0.95})},
                     {"seam", rgb({0.55, 0.56, 0.6})}},
                {3.2, 2.4},
                0.6};
    if (id == "mailbox")
        return {Json{{"generator", "paint"},
                     {"seed", w.seed},
                     {"color", rgb({0.16, 0.33, 0.72})},
                     {"scratches", 10}},
                {0.5, 0.4},
                0.7};
    if (startsWith(id, "fence"))
        // Boards run up the panel, which is along the plane's u.
        return {Json{{"generator", "planks"},
                     {"seed", w.seed},
                     {"planks", 16},
                     {"color", rgb({0.74, 0.54, 0.33})},
                     {"seam", rgb({0.25, 0.16, 0.09})}},
                {1.2, 2.5},
                0.2};
    if (startsWith(id, "bench"))
        return {Json{{"generator", "planks"},
                     {"seed", w.seed},
                     {"planks", 4},
                     {"color", rgb({0.64, 0.41, 0.22})}},
                {1.6, 0.5},
                0.3};
    if (id == "tableTop")
        return {Json{{"generator", "planks"},
                     {"seed", w.seed},
                     {"planks", 6},
                     {"color", rgb({0.8, 0.64, 0.44})}},
                {1.2, 1.2},
                0.3};
    if (startsWith(id, "drive"))
        return {Json{{"generator", "concrete"},
                     {"seed", w.seed},
                     {"color", rgb({0.7, 0.69, 0.66})},
                     {"speckle", 0.15},
                     {"cracks", 4}},
                {2.0, 2.0},
                0.1};
    // The van's panels.
    return {Json{{"generator", "paint"},
                 {"seed", w.seed},
                 {"color", rgb({0.2, 0.48, 0.82})},
                 {"metal", rgb({0.45, 0.6, 0.78})},
                 {"scratches", 12}},
            {1.6, 1.6},
            0.8};
}

DirtLook dirtLookOf(const WashableSpec& w) {
    const std::string& id = w.id;
    // Dark mud on the light coir mat.
    if (id == "doormat")
        return {
            rgb({0.17, 0.15, 0.13}), rgb({0.06, 0.05, 0.05}), rgb({0.1, 0.09, 0.08}), 0, 0.8, 0};
    // Pale dust and green algae on the dark door.
    if (id == "frontDoor")
        return {
            rgb({0.56, 0.52, 0.43}), rgb({0.4, 0.37, 0.3}), rgb({0.34, 0.46, 0.2}), 0.6, 0.4, 0.5};
    // Soot-grey grime and moss on the red brick.
    if (id == "houseWall")
        return {
            rgb({0.3, 0.29, 0.26}), rgb({0.13, 0.12, 0.11}), rgb({0.2, 0.34, 0.1}), 0.7, 0.5, 0.7};
    // Brown mud on the white garage door and the blue van; mud splashes up from the ground.
    if (id == "garageDoor" || startsWith(id, "van"))
        return {
            rgb({0.42, 0.33, 0.21}), rgb({0.24, 0.17, 0.1}), rgb({0.27, 0.2, 0.11}), 0.8, 0.5, 0.6};
    if (id == "mailbox")
        return {rgb({0.45, 0.36, 0.24}),
                rgb({0.26, 0.19, 0.11}),
                rgb({0.24, 0.36, 0.12}),
                0.5,
                0.5,
                0.5};
    // Green-grey algae on the wood, greenest near the ground.
    if (startsWith(id, "fence") || startsWith(id, "bench"))
        return {rgb({0.29, 0.32, 0.2}),
                rgb({0.13, 0.15, 0.09}),
                rgb({0.18, 0.34, 0.08}),
                0.8,
                0.5,
                0.5};
    if (id == "tableTop")
        return {rgb({0.27, 0.21, 0.14}), rgb({0.12, 0.09, 0.06}), rgb({0.2, 0.3, 0.1}), 0, 0.8, 0};
    // Oily black-brown stains on the pale concrete, moss creeping in from the lawn side.
    return {rgb({0.21, 0.19, 0.16}), rgb({0.07, 0.06, 0.05}), rgb({0.18, 0.3, 0.09}), 0.4, 0.7, 0};
}

}  // namespace

Json washableMaterial(const WashableSpec& w) {
    const CleanLook clean = cleanLookOf(w);
    const DirtLook dirt = dirtLookOf(w);
    std::string lower = lowerEdgeOf(w);
    // Concrete gets its moss along the edge by the lawn (the plane's -X side).
    if (startsWith(w.id, "drive"))
        lower = "left";
    Json grime = Json{{"generator", "grime"},
                      {"seed", w.seed},
                      {"width", 128},
                      {"height", 128},
                      {"color", dirt.color},
                      {"dark", dirt.dark},
                      {"moss", dirt.moss},
                      {"mossSide", lower},
                      {"mossAmount", lower == "none" ? 0.0 : dirt.mossAmount},
                      {"patches", dirt.patches},
                      {"streaks", lower == "none" ? 0.0 : dirt.streaks}};
    const double repeatU = std::max(1.0, std::round(w.size[0] / clean.metresPerRepeat[0]));
    const double repeatV = std::max(1.0, std::round(w.size[1] / clean.metresPerRepeat[1]));
    return Json{{"shader", "Korvane/Legacy/Dirt/Solid"},
                {"color", rgb({1, 1, 1})},
                {"keywords", Json::array({"DIRT_TEX"})},
                {"floats", Json{{"_Glossiness", clean.gloss}}},
                {"textures", Json{{"_MainTex", clean.texture}, {"_DirtTex", grime}}},
                {"textureScales", Json{{"_MainTex", Json::array({repeatU, repeatV})}}}};
}

Json sceneryMaterial(Surface surface, double tilingU, double tilingV, int seed, int texels) {
    Json texture;
    double gloss = 0.2;
    switch (surface) {
        case Surface::Brick:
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
