#pragma once

#include <optional>
#include <string>

#include "game/resume/LevelSnapshot.h"

namespace engine {
class Runtime;
}

namespace game {

class ResumableLevel;
class WM_Spray;

// Puts a saved LevelSnapshot back into a level that has just prepared its objects. check()
// says whether the snapshot fits the level (the same washables, masks of the sizes the
// level makes); the play time goes back at once (begin()), the rest (masks, counts, clean
// objects, the player's pose and the nozzle) in one step once every washable's dirt mask
// exists (applyWhenReady()), before the dirt counters take their first count.
class LevelStateRestore {
  public:
    explicit LevelStateRestore(LevelSnapshot snapshot) : snapshot_(std::move(snapshot)) {}

    // Why the snapshot cannot be put back into this level, or nothing when it can.
    std::optional<std::string> check(engine::Runtime& runtime, const ResumableLevel& level) const;
    void begin(ResumableLevel& level) const;
    // Puts the rest back when the level is ready for it, or when `force` (it has waited long
    // enough: what is ready is put back). True once done.
    bool applyWhenReady(engine::Runtime& runtime, const ResumableLevel& level, WM_Spray* spray,
                        bool force) const;

    const LevelSnapshot& snapshot() const { return snapshot_; }

  private:
    LevelSnapshot snapshot_;
};

}  // namespace game
