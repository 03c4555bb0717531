/*
 * Turns by speed times frame time: 90 degrees per second gives 1.5 in a 1/60 s frame.
 */
#include "app/demo/DemoSpinner.h"

#include "engine/core/Runtime.h"

namespace app {

void DemoSpinner::onUpdate() {
    const float step = degreesPerSecond * static_cast<float>(runtime().time().deltaTime());
    transform().rotate(engine::Vec3{0.0f, step, 0.0f});
}

}  // namespace app
