#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Runtime;

// Runs frames with a fixed frame time, so a run is the same every time: tests, the headless
// game and benchmarks use it. Real time advances by the frame time too.
class HeadlessDriver {
  public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    explicit HeadlessDriver(Runtime& runtime, double frameTime = kDefaultFrameTime)
        : runtime_(runtime), frameTime_(frameTime) {}

    double frameTime() const { return frameTime_; }
    void setFrameTime(double seconds) { frameTime_ = seconds; }

    void runFrame();
    void runFrames(std::int64_t count);
    // Frames until the condition holds (checked after each frame) or the limit is reached;
    // returns whether it held.
    bool runUntil(const std::function<bool()>& condition, std::int64_t maxFrames);
    // Frames covering this much real time.
    void runSeconds(double seconds);

  private:
    Runtime& runtime_;
    double frameTime_;
};

}  // namespace engine
