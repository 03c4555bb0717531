#pragma once

#include "app/contentgen/Levels.h"
#include "engine/reflect/Json.h"

namespace app::contentgen {

// The player at the first level's start: the first-person walker with stamina and footsteps
// by surface, the camera with the aim ray, and the pressure washer held low to the right (its
// poses, sway, the spray gun's meshes and the three nozzles with their water emitters and
// sounds).
engine::Json playerRig(const LevelSpec& first);

// Metres: how far the aim ray tells aimable objects it rests on them (the HUD's aim mark uses
// the same reach). The camera's component id is kPlayerCameraId.
inline constexpr double kAimInteractionLength = 50;
inline constexpr const char* kPlayerCameraId = "playerCam";

}  // namespace app::contentgen
