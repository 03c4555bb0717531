#include "app/contentgen/YardHorizon.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/contentgen/ModelParts.h"
#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardLook.h"
#include "app/contentgen/YardProps.h"

namespace app::contentgen {

namespace {

using engine::Json;

constexpr double kPi = 3.14159265358979323846;

Json plain(const Triple& color, double gloss = 0.1) {
    return Json{{"shader", "Standard"},
                {"color", rgb({color[0], color[1], color[2]})},
                {"floats", Json{{"_Glossiness", gloss}}}};
}

// The fence's posts stand behind the washable panels (x = -9.5, from z = -6 to 4) and rise
// over them with a cap; plain boards carry the fence on to the house and to the street.
Json fence() {
    Json posts = Json::array();
    for (double z : {-7.2, -6.0, -3.5, -1.0, 1.5, 4.0, 5.9}) {
        posts.push_back(placed(box({0.1, 1.36, 0.1}), {-9.68, 0.68, z}));
        posts.push_back(placed(roundedBox({0.14, 0.05, 0.14}, 0.02, 2), {-9.68, 1.382, z}));
    }
    Json boards = Json::array();
    for (double z0 : {-7.2, 4.0}) {
        const double length = z0 < 0 ? 1.15 : 1.9;
        for (int i = 0; i < (z0 < 0 ? 8 : 13); ++i)
            boards.push_back(placed(box({0.03, 1.2, 0.13}), {-9.58, 0.6, z0 + 0.08 + 0.15 * i}));
        boards.push_back(
            placed(roundedBox({0.05, 0.08, length}, 0.02, 2), {-9.63, 0.95, z0 + 0.5 * length}));
    }
    Json o = object("fenceModel", "Fence");
    o["children"] = Json::array({
        decoration("fencePosts", "Fence Posts", {0, 0, 0}, {0, 0, 0}, composite(posts),
                   sceneryMaterial(Surface::Wood, 1, 2, 70, 64)),
        decoration("fenceEnds", "Fence Boards", {0, 0, 0}, {0, 0, 0}, composite(boards),
                   sceneryMaterial(Surface::Wood, 1, 3, 71, 64)),
    });
    return o;
}

// A clipped hedge along the yard's garage side, past the driveway, with a few rounded tufts
// along its top.
Json hedge() {
    Json parts = Json::array({placed(roundedBox({1.0, 1.5, 15.6}, 0.4, 2), {0, 0.75, 0})});
    for (int i = 0; i < 7; ++i)
        parts.push_back(placed(sphere(0.55, 8, 5), {0.05 * (i % 2), 1.35, -6.6 + 2.2 * i},
                               {0, 0, 0}, {0.85, 0.55, 1.4}));
    Json o = decoration("hedge", "Hedge", {9.9, 0, 0.9}, {0, 0, 0}, composite(parts),
                        sceneryMaterial(Surface::Leaves, 6, 10, 72));
    return o;
}

// A house across the street: walls, a pitched roof, a door and windows on the side facing
// the yard (+Z).
Json farHouse(const std::string& id, double x, double z, double width, double depth,
              const Triple& wall, int seed) {
    const double height = 3.0;
    Json walls = composite(
        Json::array({placed(roundedBox({width, height, depth}, 0.05, 2), {0, 0.5 * height, 0})}));
    // A box turned 45 degrees on the walls' top edge and flattened to a gentler pitch, its
    // lower half inside the house, a little overhang at the eaves.
    Json diamond = composite(Json::array({placed(
        roundedBox({width - 0.02, depth * 0.74, depth * 0.74}, 0.05, 2), {0, 0, 0}, {45, 0, 0})}));
    Json top = composite(Json::array({placed(diamond, {0, height, 0}, {0, 0, 0}, {1, 0.6, 1})}));
    Json glass = Json::array();
    const double front = 0.5 * depth + 0.02;
    for (double wx : {-0.3 * width, 0.3 * width}) {
        glass.push_back(placed(box({1.0, 1.1, 0.06}), {wx, 1.7, front}));
    }
    glass.push_back(placed(box({1.0, 0.8, 0.06}), {0, 2.2, front}));
    Json door = placed(box({0.95, 2.0, 0.06}), {0, 1.0, front});
    Json o = object(id, "House Across the Street");
    o["position"] = vec({x, 0, z});
    o["children"] = Json::array({
        decoration(id + "Walls", "Walls", {0, 0, 0}, {0, 0, 0}, walls, plain(wall, 0.15)),
        decoration(id + "Roof", "Roof", {0, 0, 0}, {0, 0, 0}, top,
                   sceneryMaterial(Surface::RoofTiles, 6, 4, seed)),
        decoration(id + "Windows", "Windows", {0, 0, 0}, {0, 0, 0}, composite(glass),
                   sceneryMaterial(Surface::Glass, 1, 1, seed + 1, 64)),
        decoration(id + "Door", "Door", {0, 0, 0}, {0, 0, 0}, composite(Json::array({door})),
                   plain({0.3, 0.38, 0.5}, 0.4)),
    });
    return o;
}

// Fields beyond the yard's own ground (40 x 40 m), out to the hills: four strips around it
// rather than one sheet under it, so no pixel of the lawn is shaded twice; the same grass as
// the yard's.
Json fields() {
    constexpr double kEdge = 20;
    constexpr double kFar = 150;
    const double across = 2 * kFar, deep = kFar - kEdge, middle = 0.5 * (kFar + kEdge);
    struct Strip {
        const char* id;
        double x, z, sizeX, sizeZ;
    };
    const Strip strips[] = {
        {"fieldsNorth", 0, middle, across, deep},
        {"fieldsSouth", 0, -middle, across, deep},
        {"fieldsEast", middle, 0, deep, 2 * kEdge},
        {"fieldsWest", -middle, 0, deep, 2 * kEdge},
    };
    Json children = Json::array();
    for (const Strip& f : strips)
        children.push_back(decoration(
            f.id, "Field", {f.x, -0.005, f.z}, {0, 0, 0}, plane(f.sizeX, f.sizeZ),
            sceneryMaterial(Surface::Grass, std::round(f.sizeX / 2), std::round(f.sizeZ / 2), 7)));
    Json o = object("fields", "Fields");
    o["children"] = children;
    return o;
}

// Low green hills in a ring far out, each a flattened ball sunk into the fields; one mesh,
// so the whole ring is one draw.
Json hills() {
    struct Hill {
        double angle, distance, radius, height;
    };
    const Hill list[] = {
        {0, 95, 45, 16},    {40, 105, 50, 22},  {80, 90, 40, 14},
        {120, 100, 55, 20}, {160, 95, 45, 15},  {200, 110, 55, 24},
        {240, 95, 45, 16},  {280, 100, 50, 19}, {320, 90, 42, 15},
    };
    Json parts = Json::array();
    for (const Hill& h : list) {
        const double a = h.angle * kPi / 180.0;
        parts.push_back(
            placed(sphere(1.0, 14, 6),
                   {h.distance * std::sin(a), -0.25 * h.height, h.distance * std::cos(a)},
                   {0, h.angle, 0}, {h.radius, h.height, h.radius * 0.8}));
    }
    return decoration("hills", "Hills", {0, 0, 0}, {0, 0, 0}, composite(parts),
                      plain({0.36, 0.53, 0.27}, 0.0));
}

// Fair-weather clouds: clusters of flattened white balls, high and far.
Json clouds() {
    struct Cloud {
        double x, y, z, size;
    };
    // Near enough to stay inside the camera's reach on every device profile but the
    // smallest, where the haze takes them.
    const Cloud list[] = {{-40, 30, 62, 1.1}, {22, 34, 70, 1.4},   {64, 29, 26, 1.0},
                          {55, 33, -48, 1.2}, {-20, 31, -68, 1.3}, {-66, 28, -12, 1.1},
                          {5, 38, 30, 0.9}};
    Json parts = Json::array();
    for (const Cloud& c : list) {
        const double s = 7.0 * c.size;
        parts.push_back(
            placed(sphere(1.0, 10, 5), {c.x, c.y, c.z}, {0, 0, 0}, {1.6 * s, 0.5 * s, s}));
        parts.push_back(placed(sphere(1.0, 8, 5), {c.x + 1.3 * s, c.y - 0.1 * s, c.z + 0.3 * s},
                               {0, 0, 0}, {1.1 * s, 0.42 * s, 0.8 * s}));
        parts.push_back(placed(sphere(1.0, 8, 5), {c.x - 1.1 * s, c.y + 0.05 * s, c.z - 0.2 * s},
                               {0, 0, 0}, {1.0 * s, 0.5 * s, 0.75 * s}));
    }
    Json white = Json{{"name", "Cloud"},
                      {"shader", "Standard"},
                      {"color", rgb({1, 1, 1})},
                      {"keywords", Json::array({"EMISSION"})},
                      {"colors", Json{{"_EmissionColor", rgb({0.42, 0.44, 0.47})}}},
                      {"floats", Json{{"_Glossiness", 0}}}};
    return decoration("clouds", "Clouds", {0, 0, 0}, {0, 0, 0}, composite(parts), white);
}

}  // namespace

Json yardHorizon() {
    Json o = object("horizon", "Around the Yard");
    Json children = Json::array({
        fence(),
        hedge(),
        contactShadow("fenceShadow", {-9.3, 0.008, -1.4}, 0.5, 13.4, 0, 0.3, 0.34),
        contactShadow("hedgeShadow", {9.2, 0.008, 0.9}, 0.7, 15.8, 0, 0.3, 0.4),
        decoration("kerb", "Kerb", {0, 0.05, -7.42}, {0, 0, 0},
                   roundedBox({40, 0.1, 0.22}, 0.04, 2),
                   sceneryMaterial(Surface::Concrete, 40, 1, 74, 64)),
        decoration("farPavement", "Pavement", {0, 0.006, -14.6}, {0, 0, 0}, plane(40, 2.2),
                   sceneryMaterial(Surface::Concrete, 16, 1, 75)),
        farHouse("farHouse1", -15, -22, 8, 7, {0.93, 0.86, 0.72}, 80),
        farHouse("farHouse2", -4, -23, 7, 7, {0.74, 0.84, 0.93}, 82),
        farHouse("farHouse3", 7, -22, 8, 7, {0.97, 0.93, 0.78}, 84),
        farHouse("farHouse4", 18, -23, 7, 7, {0.95, 0.95, 0.93}, 86),
        tree("tree4", {-9.3, 0, -16.8}, 5.2, 48),
        tree("tree5", {12.8, 0, -16.2}, 4.6, 50),
        tree("tree6", {14, 0, 12}, 6.0, 52),
        tree("tree7", {-12, 0, 17}, 6.5, 54),
        tree("tree8", {3, 0, 19}, 6.2, 56),
        fields(),
        hills(),
        clouds(),
    });
    o["children"] = children;
    return o;
}

}  // namespace app::contentgen
