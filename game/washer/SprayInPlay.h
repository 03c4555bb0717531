#pragma once

namespace game {

class WM_Spray;

// The washer the player holds, as the nozzle buttons reach it. The gameplay scene's handler
// answers for it through the game session, so the washer does not depend on the gameplay
// code above it.
class SprayInPlay {
  public:
    // The held washer's spray, or nullptr when the scene has none.
    virtual WM_Spray* PlayedSpray() const = 0;

  protected:
    ~SprayInPlay() = default;
};

}  // namespace game
