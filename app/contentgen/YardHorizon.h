#pragma once

#include "engine/reflect/Json.h"

namespace app::contentgen {

// What closes the yard and lies beyond it, so the view ends in a landscape and not in the
// void: the fence's posts and its last boards to the house and the street, a hedge along the
// garage side, the kerb, houses across the street, trees around, the fields beyond the yard's
// ground, hills on the horizon and clouds. All of it is only to look at (no colliders) and
// lies outside the walk area's colliders.
engine::Json yardHorizon();

}  // namespace app::contentgen
