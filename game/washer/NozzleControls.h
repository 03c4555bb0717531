#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The on-screen control that a nozzle shows or hides depending on whether it can turn. The
// gameplay scene's UI answers for it through the game session, so the washer does not depend
// on the gameplay code above it.
class NozzleControls {
  public:
    // The rotate-nozzle button, or nullptr when the scene has none.
    virtual engine::SceneObject* RotateNozzleButton() const = 0;

  protected:
    ~NozzleControls() = default;
};

}  // namespace game
