#pragma once

#include <cstdint>

namespace engine {

// The frame clock the game reads. Scaled ("game") time stands still at time scale 0;
// unscaled ("real") time always runs. In the headless driver real time advances by the
// fixed frame time, so every run is deterministic.
class Time {
  public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;
    static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;

    // Scaled seconds of this frame (the fixed step's length while a fixed step runs).
    double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since start (the fixed clock while a fixed step runs).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }

    double timeScale() const { return timeScale_; }
    // Negative values are clamped to 0 (paused).
    void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

    double fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(double seconds);
    double maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(double seconds);

    // Frame-rate target (-1: platform default) and quality level; the front end honours them.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int qualityLevel() const { return qualityLevel_; }
    void setQualityLevel(int level) { qualityLevel_ = level < 0 ? 0 : level; }

    // Driven by the runtime.
    void beginFrame(double unscaledSeconds);
    // How many fixed steps are due after this frame's advance; consumes them.
    int takeDueFixedSteps();
    void beginFixedStep();
    void endFixedStep() { inFixedStep_ = false; }

  private:
    double timeScale_ = 1.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double fixedDeltaTime_ = kDefaultFixedDeltaTime;
    double maximumDeltaTime_ = kDefaultMaximumDeltaTime;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    int qualityLevel_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
