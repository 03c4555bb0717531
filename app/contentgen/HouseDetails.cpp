#include "app/contentgen/HouseDetails.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "app/contentgen/ModelParts.h"
#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardLook.h"

namespace app::contentgen {

namespace {

using engine::Json;

// The house: x -8..2, z 6..14, walls 3.4 m high; its roof box (collider) turned 45 degrees
// about X on the walls' top edge at z = 10, 5.94 m a side, 9.98 long.
constexpr double kRoofX = -3;
constexpr double kRoofY = 3.4;
constexpr double kRoofZ = 10;
constexpr double kRoofHalf = 2.97;
constexpr double kRoofLength = 9.98;
constexpr double kS = 0.70710678;  // sin and cos of 45 degrees

Json roofSlopes() {
    const double slab = 0.08;
    const double eave = 0.4;  // overhang past the walls at the eaves
    const double out = kRoofHalf + 0.5 * slab + 0.005;
    const double slope = 2.0 * kRoofHalf + eave;
    // The front slope faces (0, s, -s), its up-slope direction (0, s, s); the back slope
    // faces (0, s, s), its down-slope direction (0, -s, s).
    Json parts = Json::array({
        placed(box({kRoofLength + 0.5, slope, slab}),
               {0, out * kS - 0.5 * eave * kS, -out * kS - 0.5 * eave * kS}, {45, 0, 0}),
        placed(box({kRoofLength + 0.5, slab, slope}),
               {0, out * kS - 0.5 * eave * kS, out * kS + 0.5 * eave * kS}, {45, 0, 0}),
    });
    return decoration("roofSlopes", "Roof Slopes", {kRoofX, kRoofY, kRoofZ}, {0, 0, 0},
                      composite(parts), sceneryMaterial(Surface::RoofTiles, 18, 7, 21));
}

Json roofTrim() {
    // The gables: plates just inside the walls' ends, so their lower halves stay inside the
    // house and their upper halves close the roof's ends.
    Json gables = Json::array();
    for (double x : {-0.5 * kRoofLength - 0.005, 0.5 * kRoofLength + 0.005})
        gables.push_back(placed(box({0.02, 2.0 * kRoofHalf - 0.04, 2.0 * kRoofHalf - 0.04}),
                                {x, 0, 0}, {45, 0, 0}));
    return decoration("gables", "Gables", {kRoofX, kRoofY, kRoofZ}, {0, 0, 0}, composite(gables),
                      sceneryMaterial(Surface::WhitePaint, 2, 2, 90, 64));
}

Json gutters() {
    const double ridge = kRoofY + 2.0 * kRoofHalf * kS + 0.05;
    const double eaveZ = 0.4 * kS + kRoofHalf * 2.0 * kS + 0.02;
    Json parts = Json::array({
        placed(cylinder(0.07, kRoofLength + 0.5, 12), {kRoofX, 3.1, kRoofZ - eaveZ}, {0, 0, 90}),
        placed(cylinder(0.07, kRoofLength + 0.5, 12), {kRoofX, 3.1, kRoofZ + eaveZ}, {0, 0, 90}),
        placed(cylinder(0.1, kRoofLength + 0.5, 10), {kRoofX, ridge, kRoofZ}, {0, 0, 90}),
        // The downpipe from the front gutter down the house's corner to the ground.
        placed(cylinder(0.04, 2.9, 8), {-7.86, 1.45, 5.93}),
        placed(cylinder(0.04, 0.56, 8), {-7.86, 3.03, 5.68}, {-75, 0, 0}),
        placed(cylinder(0.055, 0.12, 8), {-7.86, 0.06, 5.93}),
        // The garage's gutter under its flat roof's front edge.
        placed(cylinder(0.06, 6.3, 12), {5, 2.76, 5.8}, {0, 0, 90}),
    });
    return decoration("gutters", "Gutters and Ridge", {0, 0, 0}, {0, 0, 0}, composite(parts),
                      sceneryMaterial(Surface::DarkMetal, 4, 1, 91, 64));
}

Json doorway() {
    // The front door: 1.1 x 2.2 m at x = -2.4, on the wall at z = 6; the doormat before it.
    Json frame = composite(Json::array({
        placed(box({0.1, 2.3, 0.07}), {-3.0, 1.15, 5.955}),
        placed(box({0.1, 2.3, 0.07}), {-1.8, 1.15, 5.955}),
        placed(box({1.2, 0.1, 0.07}), {-2.4, 2.24, 5.955}),
        // A canopy on two brackets over the door.
        placed(roundedBox({1.6, 0.07, 0.62}, 0.03, 2), {-2.4, 2.55, 5.68}),
        placed(box({0.05, 0.3, 0.05}), {-3.1, 2.38, 5.5}, {-45, 0, 0}),
        placed(box({0.05, 0.3, 0.05}), {-1.7, 2.38, 5.5}, {-45, 0, 0}),
    }));
    Json o = object("doorway", "Doorway");
    o["children"] = Json::array({
        decoration("doorFrame", "Door Frame", {0, 0, 0}, {0, 0, 0}, frame,
                   sceneryMaterial(Surface::WhitePaint, 1, 1, 92, 32)),
        decoration("doorStep", "Door Step", {-2.4, 0.045, 5.79}, {0, 0, 0},
                   roundedBox({1.5, 0.09, 0.38}, 0.03, 2),
                   sceneryMaterial(Surface::Concrete, 2, 1, 93, 64)),
    });
    return o;
}

}  // namespace

Json houseDetails() {
    Json o = object("houseDetails", "House Details");
    o["children"] = Json::array({
        roofSlopes(),
        roofTrim(),
        gutters(),
        doorway(),
        // Where the walls meet the lawn (short of the doormat and the driveway).
        contactShadow("houseShadow", {-3, 0.008, 5.8}, 10.6, 0.4, 0, 0.3, 0.38),
        contactShadow("garageShadow", {5, 0.008, 5.72}, 6.4, 0.56, 0, 0.3, 0.34),
    });
    return o;
}

Json window(const std::string& id, std::initializer_list<double> at, double width, double height,
            std::initializer_list<double> outward, int seed) {
    const double* n = std::data(outward);
    const bool facesZ = std::abs(n[2]) > 0.5;
    // A point `across` along the wall, `up` and `out` in front of it, relative to `at`.
    const auto local = [&](double across, double up, double out) {
        return facesZ ? Triple{across, up, n[2] * out} : Triple{n[0] * out, up, across};
    };
    // A piece `alongWall` wide, `tall` high and `depth` deep, its front `out` from the wall.
    const auto bar = [&](double across, double up, double alongWall, double tall, double out,
                         double depth) {
        const Triple size =
            facesZ ? Triple{alongWall, tall, depth} : Triple{depth, tall, alongWall};
        return placed(box({size[0], size[1], size[2]}), local(across, up, out));
    };
    const double w = 0.5 * width, h = 0.5 * height;
    Json frame = composite(Json::array({
        bar(-w - 0.035, 0, 0.07, height + 0.14, 0.03, 0.06),
        bar(w + 0.035, 0, 0.07, height + 0.14, 0.03, 0.06),
        // The bars run into each other (never just touching), so the frame stays one closed
        // surface.
        bar(0, h + 0.035, width + 0.07, 0.07, 0.03, 0.06),
        bar(0, -h - 0.035, width + 0.07, 0.07, 0.03, 0.06),
        bar(0, 0, 0.035, height + 0.03, 0.025, 0.03),
        bar(0, 0.18 * height, width + 0.03, 0.035, 0.025, 0.03),
    }));
    // The pane faces `outward`: a plane (facing +Y) turned onto the wall.
    Json pane = decoration(id + "Pane", "Window Pane", {0, 0, 0}, {0, 0, 0},
                           facesZ ? plane(width, height) : plane(height, width),
                           sceneryMaterial(Surface::Glass, 1, 1, seed + 1, 64));
    pane["position"] = triple(local(0, 0, 0.01));
    pane["rotation"] =
        facesZ ? vec({n[2] < 0 ? -90.0 : 90.0, 0, 0}) : vec({0, 0, n[0] < 0 ? 90.0 : -90.0});
    const Triple sillSize =
        facesZ ? Triple{width + 0.26, 0.05, 0.14} : Triple{0.14, 0.05, width + 0.26};
    Json sill =
        decoration(id + "Sill", "Window Sill", {0, 0, 0}, {0, 0, 0}, roundedBox(sillSize, 0.015, 2),
                   sceneryMaterial(Surface::WhitePaint, 1, 1, seed + 2, 32));
    sill["position"] = triple(local(0, -h - 0.1, 0.06));
    Json o = object(id, "Window");
    o["position"] = vec(at);
    o["children"] = Json::array({
        decoration(id + "Frame", "Window Frame", {0, 0, 0}, {0, 0, 0}, frame,
                   sceneryMaterial(Surface::WhitePaint, 1, 1, seed, 32)),
        pane,
        sill,
    });
    return o;
}

}  // namespace app::contentgen
