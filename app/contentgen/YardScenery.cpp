#include "app/contentgen/YardScenery.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

#include "app/contentgen/DiagnosticsScenery.h"
#include "app/contentgen/HouseDetails.h"
#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardHorizon.h"
#include "app/contentgen/YardLook.h"
#include "app/contentgen/YardProps.h"

namespace app::contentgen {

namespace {

using engine::Json;

// A collider of the yard: every surface the player walks on or sprays has a physical
// material, which picks its footsteps and the water's sound on it.
Json collider(std::initializer_list<double> size, const char* physicMaterial) {
    Json c = component("BoxCollider");
    c["size"] = vec(size);
    c["physicMaterial"] = physicMaterial;
    return c;
}

// Scenery the player walks against: a box with a collider, on "Default".
Json solidBox(const std::string& id, const std::string& name, std::initializer_list<double> at,
              std::initializer_list<double> size, Json surface, const char* physicMaterial) {
    Json o = object(id, name);
    o["position"] = vec(at);
    Json mesh = component("MeshFilter");
    mesh["mesh"] = box(size);
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({std::move(surface)});
    o["components"] = Json::array({mesh, renderer, collider(size, physicMaterial)});
    return o;
}

// A box textured with a scenery surface whose texture repeats every `repeat` metres on the
// box's front face (width along X, height along Y); the other faces follow the same tiling.
Json boxSurface(Surface surface, std::initializer_list<double> size, double repeatU, double repeatV,
                int seed) {
    const double* s = std::data(size);
    return sceneryMaterial(surface, std::round(3.0 * s[0] / repeatU),
                           std::round(2.0 * s[1] / repeatV), seed);
}

}  // namespace

Json yardScenery() {
    Json yard = object("yard", "Yard");
    Json ground = object("ground", "Ground");
    ground["position"] = vec({0, -0.1, 0});
    {
        Json mesh = component("MeshFilter");
        mesh["mesh"] = box({40, 0.2, 40});
        Json renderer = component("MeshRenderer");
        // The top face takes a third of the UVs across and half up: 20 by 20 repeats.
        renderer["materials"] = Json::array({sceneryMaterial(Surface::Grass, 60, 40, 7)});
        ground["components"] = Json::array({mesh, renderer, collider({40, 0.2, 40}, "Grass")});
    }
    // The roof: a long box turned 45 degrees about X on the house's top edge. Its upper half
    // is the pitched roof; the lower half stays hidden inside the house. It is a hair shorter
    // than the house so its ends never fight with the side walls.
    Json roof = object("roof", "Roof");
    roof["position"] = vec({-3, 3.4, 10});
    roof["rotation"] = vec({45, 0, 0});
    {
        Json mesh = component("MeshFilter");
        mesh["mesh"] = box({9.98, 5.94, 5.94});
        Json renderer = component("MeshRenderer");
        renderer["materials"] = Json::array({sceneryMaterial(Surface::RoofTiles, 18, 7, 21)});
        roof["components"] = Json::array({mesh, renderer, collider({9.98, 5.94, 5.94}, "Tiles")});
    }
    Json children = Json::array({
        ground,
        solidBox("house", "House", {-3, 1.7, 10}, {10, 3.4, 8},
                 boxSurface(Surface::Brick, {10, 3.4, 8}, 1.6, 1.15, 22), "Brick"),
        roof,
        solidBox("garage", "Garage", {5, 1.4, 9.5}, {6, 2.8, 7},
                 boxSurface(Surface::Brick, {6, 2.8, 7}, 1.6, 1.15, 23), "Brick"),
        solidBox("garageRoof", "Garage Roof", {5, 2.88, 9.5}, {6.3, 0.16, 7.3},
                 sceneryMaterial(Surface::DarkMetal, 6, 4, 24), "Metal"),
        solidBox("fenceRail", "Fence Rail", {-9.56, 0.6, -1.0}, {0.1, 1.2, 10.0},
                 sceneryMaterial(Surface::Wood, 3, 2, 30), "Wood"),
        // A concrete path from the street to the doormat, and the street beyond the yard.
        decoration("frontPath", "Front Path", {-2.4, 0.006, 1.9}, {0, 0, 0}, plane(1.4, 5.8),
                   sceneryMaterial(Surface::Concrete, 1, 4, 31)),
        // The driveway's bed: the concrete between and around its three washable slabs.
        decoration("driveBed", "Driveway Bed", {5, 0.005, 1.0}, {0, 0, 0}, plane(4.3, 8.9),
                   sceneryMaterial(Surface::Concrete, 2, 4, 34)),
        decoration("street", "Street", {0, 0.006, -10.5}, {0, 0, 0}, plane(40, 6),
                   sceneryMaterial(Surface::Asphalt, 10, 1.5, 32)),
        // Windows beside the front door and along the house's side.
        window("frontWindow", {-1.2, 1.5, 5.995}, 0.8, 1.0, {0, 0, -1}, 33),
        window("sideWindow1", {-8.005, 1.6, 8.2}, 1.2, 1.0, {-1, 0, 0}, 36),
        window("sideWindow2", {-8.005, 1.6, 11.8}, 1.2, 1.0, {-1, 0, 0}, 39),
        houseDetails(),
        mailbox(),
        bench(),
        gardenTable(),
        tree("tree1", {-13, 0, 9}, 5.5, 42),
        tree("tree2", {11.5, 0, 4}, 4.8, 44),
        tree("tree3", {-13.5, 0, -6}, 5.0, 46),
        yardHorizon(),
    });
    children.push_back(diagnosticsScenery());
    // A warm afternoon sun from behind the street, low enough that walls facing it, walls
    // turned away and the ground all take a different brightness.
    Json sun = object("sun", "Sun");
    sun["rotation"] = vec({42, -35, 0});
    Json light = component("Light", "sunLight");
    light["type"] = "Directional";
    light["intensity"] = 1.15;
    light["color"] = vec({1, 0.95, 0.86});
    Json lightProfile = component("PerformanceAdapter", "sunProfile");
    lightProfile["m_PerfromanceType"] = "SceneLight";
    sun["components"] = Json::array({light, lightProfile});
    children.push_back(sun);
    yard["children"] = children;
    return yard;
}

}  // namespace app::contentgen
