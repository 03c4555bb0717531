#include "app/contentgen/WasherModel.h"

#include "app/contentgen/ModelParts.h"
#include "app/contentgen/SceneJson.h"

namespace app::contentgen {

using engine::Json;

Json gunBodyMesh() {
    return composite(Json::array({
        placed(roundedBox({0.06, 0.08, 0.18}, 0.022, 2), {0, 0, -0.01}),
        placed(roundedBox({0.03, 0.02, 0.13}, 0.009, 2), {0, 0.045, -0.02}),
        placed(roundedBox({0.046, 0.155, 0.056}, 0.02, 2), {0, -0.1, -0.07}, {-15, 0, 0}),
        placed(cylinder(0.024, 0.04, 16), {0, 0, 0.095}, {90, 0, 0}),
    }));
}

Json gunFittingsMesh() {
    Json parts = Json::array({
        // The trigger and the guard: a bar under it joined to the housing in front.
        placed(roundedBox({0.018, 0.05, 0.022}, 0.008, 2), {0, -0.065, -0.018}, {-15, 0, 0}),
        placed(roundedBox({0.014, 0.012, 0.085}, 0.005, 2), {0, -0.118, -0.005}, {8, 0, 0}),
        placed(roundedBox({0.014, 0.085, 0.012}, 0.005, 2), {0, -0.08, 0.035}),
        // The coupling under the grip and the hose curving down and back out of view.
        placed(cylinder(0.016, 0.05, 12), {0, -0.185, -0.09}, {-15, 0, 0}),
        placed(cylinder(0.011, 0.12, 10), {0.005, -0.26, -0.115}, {-22, 0, 5}),
        placed(cylinder(0.011, 0.14, 10), {0.015, -0.37, -0.16}, {-35, 0, 8}),
        placed(cylinder(0.011, 0.16, 10), {0.03, -0.47, -0.24}, {-55, 0, 10}),
    });
    return composite(parts);
}

Json lanceMesh() {
    return composite(Json::array({
        placed(cylinder(0.008, 0.15, 12), {0, 0, 0.185}, {90, 0, 0}),
        placed(cylinder(0.013, 0.02, 12), {0, 0, 0.25}, {90, 0, 0}),
        placed(cylinder(0.011, 0.012, 12), {0, 0, 0.121}, {90, 0, 0}),
    }));
}

Json nozzleTipMesh(const std::string& key) {
    // A coloured collar the lance screws into, then the tip's own shape.
    const Json collar = placed(cylinder(0.017, 0.02, 14), {0, 0, -0.004}, {90, 0, 0});
    if (key == "fan")
        return composite(Json::array({
            collar,
            placed(roundedBox({0.064, 0.018, 0.026}, 0.008, 2), {0, 0, 0.018}),
        }));
    if (key == "cone")
        return composite(Json::array({
            collar,
            placed(cylinder(0.026, 0.022, 16), {0, 0, 0.017}, {90, 0, 0}),
        }));
    return composite(Json::array({
        collar,
        placed(cylinder(0.011, 0.028, 12), {0, 0, 0.02}, {90, 0, 0}),
    }));
}

}  // namespace app::contentgen
