/*
 * Builds JSON descriptions, not geometry. The shape functions each return one primitive, placed()
 * adds a transform to it, and composite() wraps an array of such parts into one mesh.
 * contactShadow() and solidModel() go a step further: they hand a mesh and a material to
 * decoration() and then edit the scene object it returns, so both rely on the keys that function
 * writes.
 */
#include "app/contentgen/ModelParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/contentgen/SceneJson.h"

namespace app::contentgen {

using engine::Json;

Json triple(const Triple& values) {
    return vec({values[0], values[1], values[2]});
}

Json roundedBox(const Triple& size, double radius, int segments) {
    return Json{{"primitive", "roundedBox"},
                {"size", triple(size)},
                {"radius", number(radius)},
                {"segments", segments}};
}

Json cylinder(double radius, double height, int segments) {
    return Json{{"primitive", "cylinder"},
                {"radius", number(radius)},
                {"height", number(height)},
                {"segments", segments}};
}

Json sphere(double radius, int segments, int rings) {
    return Json{{"primitive", "sphere"},
                {"radius", number(radius)},
                {"segments", segments},
                {"rings", rings}};
}

// `mesh` is a copy, so the caller's description stays unplaced. Rotation and scale are written
// only when they differ from 0 and 1; placing a mesh twice therefore replaces its position but
// keeps an earlier rotation if the new one is zero.
Json placed(Json mesh, const Triple& at, const Triple& rotation, const Triple& scale) {
    mesh["position"] = triple(at);
    const bool turned =
        std::any_of(rotation.begin(), rotation.end(), [](double v) { return v != 0; });
    if (turned)
        mesh["rotation"] = triple(rotation);
    const bool scaled = std::any_of(scale.begin(), scale.end(), [](double v) { return v != 1; });
    if (scaled)
        mesh["scale"] = triple(scale);
    return mesh;
}

Json composite(Json parts) {
    return Json{{"composite", std::move(parts)}};
}

Json contactShadow(const std::string& id, const Triple& at, double sizeX, double sizeZ, double yaw,
                   double roundness, double darkness) {
    // The patch's texture: a rounded rectangle whose edge fades over most of its half-width,
    // so the shadow is darkest under the prop and has no visible rim.
    constexpr int kTexels = 64;
    // Corner radius in texels: roundness 1 gives 32, half the patch, and 0.45 gives 14.4.
    // Roundness 0 still gets 1 through the max below.
    const double radius = std::clamp(roundness, 0.0, 1.0) * kTexels * 0.5;
    Json texture = Json{{"generator", "rounded"},
                        {"width", kTexels},
                        {"height", kTexels},
                        {"radius", number(std::max(radius, 1.0))},
                        {"softness", 26}};
    Json material = Json{{"name", "Contact Shadow"},
                         {"shader", "Transparent/Diffuse"},
                         {"color", rgb({0.04, 0.05, 0.03, darkness})},
                         {"floats", Json{{"_Glossiness", 0}}},
                         {"textures", Json{{"_MainTex", texture}}}};
    // decoration() takes its position as an initializer list, which a Triple is not, so the origin
    // stands in until the next statement overwrites it.
    Json o =
        decoration(id, "Contact Shadow", {0, 0, 0}, {0, yaw, 0}, plane(sizeX, sizeZ), material);
    o["position"] = triple(at);
    return o;
}

}  // namespace app::contentgen

namespace app::contentgen {

Json solidModel(const std::string& id, const std::string& name, std::initializer_list<double> at,
                std::initializer_list<double> colliderSize, Json mesh, Json surface,
                const char* physicMaterial) {
    Json o = decoration(id, name, at, {0, 0, 0}, std::move(mesh), std::move(surface));
    // Drops the zero rotation decoration() wrote. The collider then joins the mesh components
    // already in the array.
    o.erase("rotation");
    Json c = component("BoxCollider");
    c["size"] = vec(colliderSize);
    c["physicMaterial"] = physicMaterial;
    o["components"].push_back(c);
    return o;
}

}  // namespace app::contentgen
