#pragma once

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The yard around the washables: ground, house and garage, roof, the bench's and the
// table's frames, the fence rail, paths and the street, windows, trees, the moving
// surfaces of DiagnosticsScenery and the sun. Ground at y = 0; the house front faces -Z at
// z = 6; the fence runs along x = -9.5; the driveway leads from the garage (x 3..7) towards
// the street at negative z.
engine::Json yardScenery();

// The van on the driveway, nose to the garage: its collider, shell and wheels (its panels
// are washables parented to it).
engine::Json van();

}  // namespace app::contentgen
