#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// What the level's state is saved from and resumed into, beyond the washables and the washer:
// the level being played, its play time and the player's body. The gameplay handler answers
// for it through the game session, so the resume code does not depend on the gameplay code
// above it.
class ResumableLevel {
  public:
    // The level being played, zero-based.
    virtual int PlayedLevel() const = 0;
    // Game seconds played in the level so far.
    virtual float PlayedSeconds() const = 0;
    virtual void SetPlayedSeconds(float seconds) = 0;
    // The object carrying the first-person controller, or nullptr.
    virtual engine::SceneObject* PlayerBody() const = 0;

  protected:
    ~ResumableLevel() = default;
};

}  // namespace game
