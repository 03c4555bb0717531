#include "app/contentgen/YardScenery.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

#include "app/contentgen/DiagnosticsScenery.h"
#include "app/contentgen/SceneJson.h"
#include "app/contentgen/YardLook.h"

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

// A window on a wall: a white frame with the pane just in front of it and a sill below.
// `rotation` turns a plane (facing +Y) to face `outward`; planeX and planeZ are the sizes
// along the plane's own X and Z.
Json window(const std::string& id, std::initializer_list<double> at,
            std::initializer_list<double> rotation, double planeX, double planeZ,
            std::initializer_list<double> outward, int seed) {
    const double* p = std::data(at);
    const double* n = std::data(outward);
    const bool facesZ = std::abs(n[2]) > 0.5;
    const double width = facesZ ? planeX : planeZ;
    const double height = facesZ ? planeZ : planeX;
    const auto out = [&](double d) { return vec({p[0] + n[0] * d, p[1], p[2] + n[2] * d}); };
    Json frame = decoration(id + "Frame", "Window Frame", {p[0], p[1], p[2]}, rotation,
                            plane(planeX + 0.16, planeZ + 0.16),
                            sceneryMaterial(Surface::WhitePaint, 1, 1, seed, 32));
    Json pane = decoration(id + "Pane", "Window Pane", {0, 0, 0}, rotation, plane(planeX, planeZ),
                           sceneryMaterial(Surface::Glass, 1, 1, seed + 1, 64));
    pane["position"] = out(0.01);
    Json sill = decoration(id + "Sill", "Window Sill", {0, 0, 0}, {0, 0, 0},
                           box({facesZ ? width + 0.24 : 0.12, 0.05, facesZ ? 0.12 : width + 0.24}),
                           sceneryMaterial(Surface::WhitePaint, 1, 1, seed + 2, 32));
    sill["position"] = out(0.05);
    sill["position"][1] = number(p[1] - height * 0.5 - 0.1);
    Json o = object(id, "Window");
    o["children"] = Json::array({frame, pane, sill});
    return o;
}

// A tree beyond the yard: a trunk and a round crown.
Json tree(const std::string& id, std::initializer_list<double> at, double height, int seed) {
    Json o = object(id, "Tree");
    o["position"] = vec(at);
    o["children"] = Json::array({
        decoration(id + "Trunk", "Trunk", {0, height * 0.3, 0}, {0, 0, 0},
                   Json{{"primitive", "cylinder"}, {"radius", 0.18}, {"height", height * 0.6}},
                   sceneryMaterial(Surface::Bark, 2, 2, seed, 64)),
        decoration(id + "Crown", "Crown", {0, height * 0.7, 0}, {0, 0, 0},
                   Json{{"primitive", "sphere"}, {"radius", height * 0.32}},
                   sceneryMaterial(Surface::Leaves, 4, 4, seed + 1)),
    });
    return o;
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
        solidBox("mailboxBody", "Mailbox Body", {0.8, 1.1, -4.69}, {0.5, 0.4, 0.6},
                 sceneryMaterial(Surface::MailboxPaint, 1, 1, 25, 64), "Metal"),
        solidBox("mailboxPost", "Mailbox Post", {0.8, 0.45, -4.69}, {0.08, 0.9, 0.08},
                 sceneryMaterial(Surface::Wood, 1, 2, 26, 32), "Wood"),
        solidBox("benchBase", "Bench Base", {-4.5, 0.225, -2.0}, {1.5, 0.45, 0.45},
                 sceneryMaterial(Surface::DarkMetal, 3, 2, 27), "Metal"),
        solidBox("benchBackBoard", "Bench Back Board", {-4.5, 0.78, -1.72}, {1.6, 0.5, 0.06},
                 sceneryMaterial(Surface::Wood, 3, 2, 28), "Wood"),
        solidBox("tableLeg", "Table Leg", {-4.5, 0.375, 2.5}, {0.2, 0.75, 0.2},
                 sceneryMaterial(Surface::DarkMetal, 1, 1, 29, 32), "Metal"),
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
        window("frontWindow", {-1.2, 1.5, 5.995}, {-90, 0, 0}, 0.8, 1.0, {0, 0, -1}, 33),
        window("sideWindow1", {-8.005, 1.6, 8.2}, {0, 0, 90}, 1.0, 1.2, {-1, 0, 0}, 36),
        window("sideWindow2", {-8.005, 1.6, 11.8}, {0, 0, 90}, 1.0, 1.2, {-1, 0, 0}, 39),
        tree("tree1", {-13, 0, 9}, 5.5, 42),
        tree("tree2", {11.5, 0, 4}, 4.8, 44),
        tree("tree3", {-13.5, 0, -6}, 5.0, 46),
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

Json van() {
    // The van parks on the driveway, nose to the garage; its panels are washables.
    Json v = object("van", "Van");
    v["layer"] = "Vehicle";
    v["position"] = vec({5, 0, 0.8});
    Json body = component("BoxCollider", "vanBody");
    body["center"] = vec({0, 1.25, 0});
    body["size"] = vec({2.0, 1.7, 4.6});
    body["physicMaterial"] = "Metal";
    Json mesh = component("MeshFilter");
    mesh["mesh"] = Json{{"primitive", "box"}, {"size", vec({1.98, 1.68, 4.58})}};
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({sceneryMaterial(Surface::VanPaint, 3, 2, 55)});
    v["components"] = Json::array({body});
    Json shell = object("vanShell", "Van Shell");
    shell["layer"] = "Vehicle";
    shell["position"] = vec({0, 1.25, 0});
    shell["components"] = Json::array({mesh, renderer});
    Json children = Json::array({shell});
    int i = 0;
    for (double x : {-0.9, 0.9}) {
        for (double z : {-1.5, 1.5}) {
            Json wheel = object("vanWheel" + std::to_string(++i), "Wheel");
            wheel["layer"] = "Vehicle";
            wheel["position"] = vec({x, 0.35, z});
            wheel["rotation"] = vec({0, 0, 90});
            Json wm = component("MeshFilter");
            wm["mesh"] = Json{{"primitive", "cylinder"}, {"radius", 0.35}, {"height", 0.25}};
            Json wr = component("MeshRenderer");
            wr["materials"] = Json::array({sceneryMaterial(Surface::Rubber, 1, 1, 56 + i, 32)});
            wheel["components"] = Json::array({wm, wr});
            children.push_back(wheel);
        }
    }
    v["children"] = children;
    return v;
}

}  // namespace app::contentgen
