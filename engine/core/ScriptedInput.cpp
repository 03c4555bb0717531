/*
 * Keeps a lasting input state that code edits between frames, plus a separate set of taps; poll
 * merges both into the snapshot.
 */
#include "engine/core/ScriptedInput.h"

namespace engine {

namespace {
// Code 0 is refused too; the upper bound keeps bitset set and reset from throwing.
bool valid(KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < kKeyCodeCount;
}
}  // namespace

void ScriptedInput::press(KeyCode key) {
    if (valid(key))
        state_.held.set(static_cast<std::size_t>(key));
}

void ScriptedInput::release(KeyCode key) {
    if (valid(key))
        state_.held.reset(static_cast<std::size_t>(key));
}

void ScriptedInput::tap(KeyCode key) {
    if (valid(key))
        taps_.set(static_cast<std::size_t>(key));
}

void ScriptedInput::setAxis(const std::string& name, float value) {
    state_.axes[name] = value;
}

void ScriptedInput::clearAxis(const std::string& name) {
    state_.axes.erase(name);
}

void ScriptedInput::setMousePosition(Vec2 position) {
    state_.mousePosition = position;
}

void ScriptedInput::releaseAll() {
    state_.held.reset();
    state_.axes.clear();
    taps_.reset();
}

void ScriptedInput::poll(InputState& state) {
    state = state_;
    // Taps go into the copy, never into state_, so a key that was also pressed stays held after
    // its tap ends.
    state.held |= taps_;
    taps_.reset();
}

}  // namespace engine
