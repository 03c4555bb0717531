#pragma once

#include "game/core/AllScenes.h"

namespace game {

// The game's way between scenes. Both operations act on the current runtime and take effect
// at the start of the next frame, replacing the active scene; they return false (and the
// runtime logs why) when the scene cannot be loaded, leaving the current one in place.
class SceneHandler {
  public:
    // Loads the scene named after the member ("MainMenu", "LevelSelection", "GamePlay").
    static bool LoadNewScene(AllScenes scene);
    // Loads the active scene again by its build position: a fresh copy of everything in it.
    static bool ReloadActiveScene();
};

}  // namespace game
