#pragma once

namespace engine {

// The step rhythm of a walker: the distance travelled on the ground, one step completed every
// `interval` metres. Walking and running share the interval, so a runner's steps come faster
// in time but not closer together.
class FootstepCounter {
  public:
    // Adds ground travel and says whether a step was completed by it. At most one step per
    // call: travel beyond a second interval in one go is dropped. A zero, negative or
    // non-finite interval never completes a step.
    bool advance(float metres, float interval);

    // Metres into the current step.
    float progress() const { return travelled_; }
    int completedSteps() const { return completed_; }

  private:
    float travelled_ = 0.0f;
    int completed_ = 0;
};

}  // namespace engine
