#pragma once

#include "engine/core/InputSource.h"

namespace engine {

// Input driven by code: tests and the headless autoplayer press and release keys and set
// axes; the state holds until changed, except taps, which last exactly one frame.
class ScriptedInput final : public InputSource {
  public:
    void press(KeyCode key);
    void release(KeyCode key);
    // Held for the next snapshot only, released at the one after.
    void tap(KeyCode key);
    void setAxis(const std::string& name, float value);
    void clearAxis(const std::string& name);
    void setMousePosition(Vec2 position);
    void releaseAll();

    void poll(InputState& state) override;

  private:
    InputState state_;
    std::bitset<kKeyCodeCount> taps_;
};

}  // namespace engine
