/*
 * Steps a runtime by a fixed frame time, with the other run methods built on runFrame.
 */
#include "engine/core/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

void HeadlessDriver::runFrame() {
    runtime_.runFrame(frameTime_);
}

void HeadlessDriver::runFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        runFrame();
}

bool HeadlessDriver::runUntil(const std::function<bool()>& condition, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        runFrame();
        if (condition())
            return true;
    }
    return false;
}

void HeadlessDriver::runSeconds(double seconds) {
    // Partial frames round up: 0.25 s at 0.1 s gives 3 frames. The small subtraction keeps
    // division noise from adding one.
    runFrames(static_cast<std::int64_t>(std::ceil(seconds / frameTime_ - 1e-9)));
}

}  // namespace engine
