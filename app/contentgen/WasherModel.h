#pragma once

#include <string>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// The spray gun's meshes, in the washer body's space (+Z along the lance, the water leaving
// at the nozzle 0.26 m out). Only to look at: nothing here takes part in the aim or the
// spray.

// The yellow housing with its top rib and front collar, and the grip.
engine::Json gunBodyMesh();
// The black parts: the trigger, the guard looped round it, the hose coupling under the grip
// and the hose falling away from it.
engine::Json gunFittingsMesh();
// The steel lance from the collar to the nozzle, with its end fitting.
engine::Json lanceMesh();
// The nozzle tip of each nozzle ("jet", "fan", "cone"), shaped as it sprays: a slim tip, a
// flat wide one (which turns with the fan), a short wide cone.
engine::Json nozzleTipMesh(const std::string& key);

}  // namespace app::contentgen
