#pragma once
// Taking a level's state and putting it back. take() reads everything in one call, so a
// snapshot is one frame's state; LevelStateRestore checks a saved snapshot against the level
// as it starts and puts it back once the washables' dirt masks exist.

#include <string>
#include <vector>

#include "game/resume/LevelSnapshot.h"

namespace engine {
class Runtime;
}

namespace game {

class Paint3D_ObjectToBeWashed;
class ResumableLevel;
class WM_Spray;

class LevelStateCapture {
  public:
    // The level's washables as the snapshot names them: every live, enabled washable of the
    // loaded scenes, in scene order, each with its path (made unique with "#2", "#3", ... when
    // two objects share one).
    struct Named {
        Paint3D_ObjectToBeWashed* washable = nullptr;
        std::string path;
    };
    static std::vector<Named> washables(engine::Runtime& runtime);

    // The state of the level now.
    static LevelSnapshot take(engine::Runtime& runtime, const ResumableLevel& level,
                              const WM_Spray* spray);
};

}  // namespace game
