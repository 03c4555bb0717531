#pragma once

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The yard around the washables: ground, house and garage, roof, the fence rail, paths and
// the street, windows and the house's trim (HouseDetails), the mailbox, bench, table and
// trees (YardProps), what lies around the yard (YardHorizon), the moving surfaces of
// DiagnosticsScenery and the sun. Ground at y = 0; the house front faces -Z at
// z = 6; the fence runs along x = -9.5; the driveway leads from the garage (x 3..7) towards
// the street at negative z.
engine::Json yardScenery();

}  // namespace app::contentgen
