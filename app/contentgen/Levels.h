#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// One level: the washables that make up its objective (all started NeedsToBeWashed); every
// other washable of the yard is clean if an earlier level washed it, else left dirty.
struct LevelSpec {
    std::vector<std::string> objective;  // washable ids
    float start[3];                      // the player's feet
    float heading;                       // degrees, 0 looks along +Z
    float pitch;                         // degrees, positive looks down
    bool intro = false;                  // a camera flight to the start point first
    bool vanMoved = false;               // starts after the van was washed and parked away
};

// The ten levels in play order; they grow from one doormat to the whole yard.
const std::vector<LevelSpec>& levels();

// The level's object (1-based `level`): its script with the objective, the adapter that
// switches every washable of the yard into its start state, the start point and the intro.
// `washedBefore` holds the washables earlier levels washed.
engine::Json levelObject(int level, const LevelSpec& spec,
                         const std::set<std::string>& washedBefore);

}  // namespace app::contentgen
