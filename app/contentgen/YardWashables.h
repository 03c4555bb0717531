#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// What a washable looks like clean: a procedural texture (the generator and its parameters
// besides the seed, which is the washable's), tiled so that one repeat covers
// `metresPerRepeat` of the plane, and how glossy it is.
struct CleanLook {
    std::string generator;
    engine::Json params;
    double metresPerRepeat[2];
    double gloss;
};

// The grime over a washable: its colours (chosen to stand out against the clean surface, so
// a washed patch is plain to see), how much moss and rain streaks gather along the lower
// edge, and how patchy it is.
struct DirtLook {
    engine::Json color, dark, moss;
    double mossAmount;
    double patches;
    double streaks;
    // The edge of the mask the moss grows from; empty: the plane's lower edge as it stands in
    // the yard (none for flat planes).
    std::string mossSide = {};
};

// One washable surface of the yard: a plane with the Washable template's dirt, counters and
// collider, and everything that tells it apart.
struct WashableSpec {
    std::string id;
    std::string name;
    float position[3];
    float rotation[3];  // Euler degrees; the plane faces its local +Y
    float size[2];      // plane size along local X and Z, metres
    int seed;           // of the dirt mask and the clean texture
    // The collider's physic material, which picks the spray's sound on it: "Concrete",
    // "Metal", "Plaster" or "Wood".
    std::string physicMaterial;
    CleanLook clean;
    DirtLook dirt;
    std::string parent = {};  // empty: top level
};

// The yard's washables in scene order.
const std::vector<WashableSpec>& yardWashables();

// The washable's object in the scene: the Washable template with the plane's size, material,
// physic material and name.
engine::Json washableObject(const WashableSpec& washable);

}  // namespace app::contentgen
