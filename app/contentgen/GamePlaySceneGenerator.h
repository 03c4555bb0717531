#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// Writes the gameplay scene: a yard with a house front, a fence, a driveway, a garage door, a
// van and smaller things, the player with the pressure washer and its three nozzles, the
// gameplay UI, and the ten levels with their start points, activation lists, objectives and
// intros. The scene is data; this code only saves writing the level lists and the many
// washables by hand, and keeps them consistent. The committed content/scenes/GamePlay.json
// is its output (a test checks that it is current).

// One washable surface of the yard.
struct WashableSpec {
    std::string id;
    std::string name;
    float position[3];
    float rotation[3];  // Euler degrees; the plane faces its local +Y
    float size[2];      // plane size along local X and Z, metres
    float color[3];
    int seed;            // of the dirt mask
    std::string parent;  // empty: top level
};

// One level: the washables that make up its objective (all started NeedsToBeWashed); every
// other washable of the yard is clean if an earlier level washed it, else left dirty.
struct LevelSpec {
    std::vector<std::string> objective;
    float start[3];  // the player's feet
    float heading;   // degrees, 0 looks along +Z
    float pitch;     // degrees, positive looks down
    bool intro;
    bool vanMoved;  // levels that start after the van was washed
};

const std::vector<WashableSpec>& yardWashables();
const std::vector<LevelSpec>& levels();

engine::Json gamePlayScene();
// The file as committed: a header comment and the scene, indented.
std::string gamePlaySceneText();

}  // namespace app::contentgen
