#pragma once

#include <string>

#include "engine/reflect/Json.h"

namespace app::contentgen {

// Writes the gameplay scene: a yard with a house front, a fence, a driveway, a garage door, a
// van and smaller things, the player with the pressure washer and its three nozzles, the
// gameplay UI, and the ten levels with their start points, activation lists, objectives and
// intros. The scene is data; this code only saves writing the level lists and the many
// washables by hand, and keeps them consistent. The committed content/scenes/GamePlay.json
// is its output (a test checks that it is current).
//
// Its parts: the washables (YardWashables), the scenery and the van (YardScenery), their
// materials (YardLook), the player and washer rig (PlayerRig), the gameplay UI (GameplayUi)
// and the levels (Levels); this file puts them together in scene order.

engine::Json gamePlayScene();
// The file as committed: a header comment and the scene, indented.
std::string gamePlaySceneText();

}  // namespace app::contentgen
