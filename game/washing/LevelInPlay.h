#pragma once

namespace engine {
class Component;
}

namespace game {

class Paint3D_OurMainObjective;

// The level being played, as the washing components see it: its objective and the component
// that owns the objective (its level script). The gameplay scene's handler answers for it
// through the game session, so washing does not depend on the gameplay code above it.
class LevelInPlay {
  public:
    // The objective of the level being played, or nullptr when no level is played; `owner`
    // receives the component that owns it.
    virtual Paint3D_OurMainObjective* PlayedObjective(engine::Component*& owner) const = 0;

  protected:
    ~LevelInPlay() = default;
};

}  // namespace game
