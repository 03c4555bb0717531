#pragma once

#include <initializer_list>
#include <string>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The house's and the garage's trim, only to look at: the roof's tiled slopes over the roof
// box with an overhang at the eaves and the gables, painted gables, a ridge cap, gutters and
// a downpipe, the door's frame, canopy and step.
engine::Json houseDetails();

// A window on a wall, centred on `at`, `width` by `height`, on the wall whose outward normal is
// `outward` (-Z for the front, -X for the side): a painted frame with a cross bar round the
// pane, and a sill under it.
engine::Json window(const std::string& id, std::initializer_list<double> at, double width,
                    double height, std::initializer_list<double> outward, int seed);

}  // namespace app::contentgen
