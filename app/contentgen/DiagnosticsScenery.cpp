/*
 * Builds the JSON description of two animated yard surfaces; nothing is drawn or moved here. Each
 * surface is an object with a mesh, a renderer and a component holding the motion settings, and
 * diagnosticsScenery() groups the two. meshOf() and rendererOf() wrap a shape and a single
 * material in the component form the scene uses.
 */
#include "app/contentgen/DiagnosticsScenery.h"

#include <string>
#include <utility>

#include "app/contentgen/SceneJson.h"

namespace app::contentgen {

namespace {

using engine::Json;

Json meshOf(Json shape) {
    Json filter = component("MeshFilter");
    filter["mesh"] = std::move(shape);
    return filter;
}

Json rendererOf(Json material) {
    Json renderer = component("MeshRenderer");
    renderer["materials"] = Json::array({std::move(material)});
    return renderer;
}

// The mirror hangs 12 cm in front of the wall so it can turn 15 degrees without touching it.
Json mirror() {
    Json glass = object("gardenMirror", "Garden Mirror");
    glass["position"] = vec({0.1, 1.5, 5.88});
    // The plane lies flat in its own space, as the drain's does, so a quarter turn about X stands
    // it upright.
    glass["rotation"] = vec({-90, 0, 0});
    Json picture = Json{{"generator", "noise"},
                        {"seed", 31},
                        {"width", 128},
                        {"height", 64},
                        {"scale", 4},
                        {"octaves", 3},
                        {"from", vec({0.55, 0.68, 0.8})},
                        {"to", vec({0.92, 0.96, 1})}};
    // A horizontal scale of 0.5 spreads half the picture's width over the glass, so a sideways
    // shift brings other parts of it into view.
    Json material = Json{{"name", "Mirror Glass"},
                         {"shader", "Standard"},
                         {"color", vec({0.9, 0.95, 1})},
                         {"floats", Json{{"_Glossiness", 0.95}}},
                         {"textures", Json{{"_MainTex", picture}}},
                         {"textureScales", Json{{"_MainTex", vec({0.5, 1})}}}};
    Json shift = component("MirrorShader");
    shift["xOffsetSpeed"] = 1;
    shift["XOffsetDistance"] = 25;
    shift["RotateMirror"] = true;
    shift["RotationDistance"] = 10;
    // Repeats the glass's own rotation set above; change the two together. The target differs from
    // it by 15 degrees in the second angle only.
    shift["InitRotation"] = vec({-90, 0, 0});
    shift["TargetRotation"] = vec({-90, -15, 0});
    glass["components"] =
        Json::array({meshOf(Json{{"primitive", "plane"}, {"size", vec({1.2, 0.9})}}),
                     rendererOf(material), shift});

    // The frame turns with the glass: it sits just behind it in the glass's own space.
    Json frame = object("gardenMirrorFrame", "Mirror Frame");
    // The glass's local Y is its depth. The box is 0.03 thick and centred at -0.02, so it spans
    // -0.035 to -0.005 and the glass stays 5 mm in front of it.
    frame["position"] = vec({0, -0.02, 0});
    // The box is 0.1 larger than the glass both ways, which leaves a rim of 5 cm on each side.
    frame["components"] =
        Json::array({meshOf(Json{{"primitive", "box"}, {"size", vec({1.3, 0.03, 1.0})}}),
                     rendererOf(Json{{"shader", "Standard"}, {"color", vec({0.3, 0.22, 0.14})}})});
    glass["children"] = Json::array({frame});
    return glass;
}

// Water runs toward the street (-Z), a third of the texture's repeat per second.
Json drainChannel() {
    Json drain = object("drainChannel", "Drain Channel");
    // Raised 1.2 cm above height zero. With a length of 8.4 centred on Z 1.0, the channel runs
    // from -3.2 to 5.2.
    drain["position"] = vec({7.3, 0.012, 1.0});
    Json water = Json{{"generator", "noise"},
                      {"seed", 32},
                      {"width", 64},
                      {"height", 64},
                      {"scale", 6},
                      {"octaves", 2},
                      {"from", vec({0.12, 0.3, 0.45})},
                      {"to", vec({0.45, 0.65, 0.8})}};
    // 24 repeats over 8.4 m make each one 0.35 m long, so at 0.35 repeats per second the water
    // moves about 12 cm a second. Changing the length or the scale changes that speed too.
    Json material = Json{{"name", "Drain Water"},
                         {"shader", "Standard"},
                         {"color", vec({0.7, 0.85, 1})},
                         {"textures", Json{{"_MainTex", water}}},
                         {"textureScales", Json{{"_MainTex", vec({1, 24})}}}};
    Json flow = component("TextureOffset");
    flow["OffsetSpeed"] = 0.35;
    // Must name the same texture slot the material fills above.
    flow["PropertyName"] = "_MainTex";
    drain["components"] =
        Json::array({meshOf(Json{{"primitive", "plane"}, {"size", vec({0.3, 8.4})}}),
                     rendererOf(material), flow});
    return drain;
}

}  // namespace

Json diagnosticsScenery() {
    Json group = object("movingSurfaces", "Moving Surfaces");
    group["children"] = Json::array({mirror(), drainChannel()});
    return group;
}

}  // namespace app::contentgen
