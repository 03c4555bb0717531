#pragma once

#include "engine/core/SystemSlot.h"

namespace engine {

class Runtime;

// A world-wide service that takes part in the frame: physics, particles, paint readback.
// Systems are owned by the runtime and created on first use (Runtime::system<T>()); each class
// declares its place in the frame (static constexpr SystemSlot kSlot), and the runtime calls
// its systems in the order of those places (see SystemSlot.h), not in the order they were made.
class RuntimeSystem {
  public:
    virtual ~RuntimeSystem() = default;

    // After the components' fixed steps of one fixed step (e.g. the physics world advances).
    virtual void afterFixedStep(Runtime&) {}
    // After the per-frame steps, routines and delayed calls, before the after-frame steps
    // (e.g. particles move and report their collisions).
    virtual void afterUpdate(Runtime&) {}
    // At the end of the frame, after deferred destruction.
    virtual void endOfFrame(Runtime&) {}
};

}  // namespace engine
