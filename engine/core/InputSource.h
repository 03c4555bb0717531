#pragma once

#include "engine/core/InputState.h"

namespace engine {

// Something that fills the input state once per frame: the window front end, the touch
// controls, or a script in tests and the headless driver.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Called once per frame when the runtime takes its input snapshot.
    virtual void poll(InputState& state) = 0;
};

}  // namespace engine
