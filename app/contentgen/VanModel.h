#pragma once

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The van on the driveway, nose to the garage (+Z): its collider and the model around its
// washable panels (which YardWashables parents to it): a rounded body, a band of windows
// with pillars under a roof, bumpers, head and tail lights, mirrors, wheel arches, tyres with
// steel rims, and a soft shadow under it, all of it children of the van so it moves with it.
// The model is only to look at: the one collider is the body box, as the panels need.
engine::Json van();

}  // namespace app::contentgen
