#pragma once

#include "engine/reflect/Json.h"

namespace app::contentgen {

// Two moving surfaces of the yard, grouped under one object: a mirror on the house front
// between the front door and the garage, whose picture shifts as the player strafes past
// and which turns a little toward a player who comes close, and a drain channel along the
// driveway's garden side with water flowing in it. Neither has a collider, so the aim ray,
// the water and the player pass them as if they were not there.
engine::Json diagnosticsScenery();

}  // namespace app::contentgen
