#include "app/contentgen/VanModel.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/contentgen/ModelParts.h"
#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardLook.h"

namespace app::contentgen {

namespace {

using engine::Json;

constexpr double kPi = 3.14159265358979323846;

// The panels (washables) cover the sides at x = +-1.01 and the ends at z = +-2.31, from
// 0.45 to 2.05 m up; what is added over them stays small, so nearly all their dirt shows.
constexpr double kWheelRadius = 0.35;
constexpr double kWheelX = 0.9;
constexpr double kWheelZ = 1.5;

// A child of the van that is only to look at.
Json part(const std::string& id, const std::string& name, Json mesh, Json surface,
          std::initializer_list<double> at = {0, 0, 0}) {
    Json o = decoration(id, name, at, {0, 0, 0}, std::move(mesh), std::move(surface));
    o["layer"] = "Vehicle";
    return o;
}

// Tinted glass: darker than the house's windows, so the band reads as glass against the
// blue paint.
Json tinted() {
    Json glass = sceneryMaterial(Surface::Glass, 3, 1, 60, 64);
    glass["color"] = rgb({0.34, 0.38, 0.44});
    return glass;
}

Json trimMaterial() {
    return Json{{"shader", "Standard"},
                {"color", rgb({0.13, 0.14, 0.15})},
                {"floats", Json{{"_Glossiness", 0.35}}}};
}

Json lampMaterial(std::initializer_list<double> color, std::initializer_list<double> glow) {
    return Json{{"shader", "Standard"},
                {"color", rgb(color)},
                {"keywords", Json::array({"EMISSION"})},
                {"colors", Json{{"_EmissionColor", rgb(glow)}}},
                {"floats", Json{{"_Glossiness", 0.9}}}};
}

// The painted shell: the body box with rounded edges, the pillars between the windows and
// the roof over them, and the rounded tail: the back goes on up flat above the rear panel and
// curves over into the roof, as a bus's tail does, instead of stopping at a ledge under a
// window band and a roof set back from it. Shell coordinates: the body spans y -0.84..0.84 and
// z -2.29..2.29, the roof's top is at y 1.3.
Json shellMesh() {
    constexpr double kBack = -2.29;
    constexpr double kBodyTop = 0.84;
    constexpr double kRoofTop = 1.3;
    constexpr double kTailRadius = 0.3;
    constexpr double kTailY = kRoofTop - kTailRadius;
    Json parts = Json::array();
    parts.push_back(placed(roundedBox({1.98, 1.68, 4.58}, 0.1, 4), {0, 0, 0}));
    for (double z : {-0.85, 0.45, 1.72})
        parts.push_back(placed(box({1.92, 0.38, 0.1}), {0, 1.0, z}));
    // The roof runs from the tail's curve (it ends inside it) to its visor over the windscreen.
    constexpr double kRoofFront = 2.14;
    constexpr double kRoofBack = kBack + kTailRadius;
    parts.push_back(placed(roundedBox({1.96, 0.12, kRoofFront - kRoofBack}, 0.05, 2),
                           {0, 1.24, 0.5 * (kRoofFront + kRoofBack)}));
    // The tail: the back face from below the body's rounded top edge up to where it curves
    // over.
    constexpr double kFillBottom = kBodyTop - 0.1;
    parts.push_back(placed(box({1.98, kTailY - kFillBottom, kTailRadius}),
                           {0, 0.5 * (kTailY + kFillBottom), kBack + 0.5 * kTailRadius}));
    parts.push_back(
        placed(cylinder(kTailRadius, 1.98, 28), {0, kTailY, kBack + kTailRadius}, {0, 0, 90}));
    return composite(parts);
}

// Both bumpers and the wheel arches' trim: black plastic.
Json trimMesh() {
    Json parts = Json::array();
    for (double z : {-2.34, 2.34})
        parts.push_back(placed(roundedBox({2.06, 0.17, 0.16}, 0.06, 2), {0, 0.38, z}));
    // Each arch a half ring of short bars over the wheel, just proud of the panel.
    constexpr int kBars = 7;
    constexpr double kArch = 0.43;
    const double bar = 2.0 * kArch * std::sin(0.5 * kPi / kBars) + 0.01;
    for (double x : {-1.025, 1.025}) {
        for (double z : {-kWheelZ, kWheelZ}) {
            for (int i = 0; i < kBars; ++i) {
                const double a = kPi * (i + 0.5) / kBars;
                parts.push_back(
                    placed(box({0.03, 0.05, bar}),
                           {x, kWheelRadius + kArch * std::sin(a), z + kArch * std::cos(a)},
                           {90.0 - a * 180.0 / kPi, 0, 0}));
            }
        }
    }
    // Mirrors on short arms by the windscreen.
    for (double x : {-1.1, 1.1})
        parts.push_back(placed(box({0.07, 0.18, 0.1}), {x, 1.85, 1.95}));
    return composite(parts);
}

Json wheelsMesh(double radius, double width, int segments) {
    Json parts = Json::array();
    for (double x : {-kWheelX, kWheelX}) {
        for (double z : {-kWheelZ, kWheelZ})
            parts.push_back(
                placed(cylinder(radius, width, segments), {x, kWheelRadius, z}, {0, 0, 90}));
    }
    return composite(parts);
}

Json lampsMesh(double y, double z, double width, double height, double spread) {
    Json parts = Json::array();
    for (double x : {-spread, spread})
        parts.push_back(placed(box({width, height, 0.04}), {x, y, z}));
    return composite(parts);
}

}  // namespace

Json van() {
    // The van parks on the driveway, nose to the garage; its panels are washables.
    Json v = object("van", "Van");
    v["layer"] = "Vehicle";
    v["position"] = vec({5, 0, 0.8});
    Json body = component("BoxCollider", "vanBody");
    body["center"] = vec({0, 1.25, 0});
    body["size"] = vec({2.0, 1.7, 4.6});
    body["physicMaterial"] = "Metal";
    v["components"] = Json::array({body});
    Json children = Json::array({
        part("vanShell", "Van Shell", shellMesh(), sceneryMaterial(Surface::VanPaint, 3, 2, 55),
             {0, 1.25, 0}),
        part("vanWindows", "Van Windows", roundedBox({1.9, 0.4, 4.12}, 0.08, 4), tinted(),
             {0, 2.24, -0.06}),
        part("vanTrim", "Van Bumpers and Arches", trimMesh(), trimMaterial()),
        part("vanTyres", "Van Tyres", wheelsMesh(kWheelRadius, 0.24, 20),
             sceneryMaterial(Surface::Rubber, 1, 1, 57, 32)),
        part("vanRims", "Van Rims", wheelsMesh(0.2, 0.25, 14),
             sceneryMaterial(Surface::Steel, 1, 1, 58, 32)),
        part("vanHeadlights", "Van Headlights", lampsMesh(0.66, 2.325, 0.26, 0.12, 0.66),
             lampMaterial({1, 0.97, 0.85}, {0.55, 0.53, 0.45})),
        part("vanTailLights", "Van Tail Lights", lampsMesh(0.72, -2.325, 0.12, 0.2, 0.78),
             lampMaterial({0.85, 0.1, 0.08}, {0.4, 0.03, 0.02})),
    });
    Json shadow = contactShadow("vanShadow", {0, 0.016, 0}, 2.5, 5.0, 0, 0.45, 0.5);
    shadow["layer"] = "Vehicle";
    children.push_back(shadow);
    v["children"] = children;
    return v;
}

}  // namespace app::contentgen
