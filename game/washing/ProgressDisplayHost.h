#pragma once

namespace game {

class Paint3D_AlphaChannelOutput;

// Where a washable object finds the progress display on which it opens its panel while it is
// aimed at. The gameplay scene's UI answers for it through the game session, so washing does
// not depend on the gameplay code above it.
class ProgressDisplayHost {
  public:
    // The progress display, or nullptr when the scene has none.
    virtual Paint3D_AlphaChannelOutput* ProgressDisplay() const = 0;

  protected:
    ~ProgressDisplayHost() = default;
};

}  // namespace game
