/*
 * Answers key, mouse and axis queries from two snapshots, this frame's and the last one's.
 * beginFrame shifts and refills them, so it has to run before the queries of a frame. Mouse
 * buttons are mapped to key codes and share the key logic.
 */
#include "engine/core/Input.h"

namespace engine {

bool Input::getKey(KeyCode key) const {
    return current_.isHeld(key);
}

bool Input::getKeyDown(KeyCode key) const {
    // The first test catches a tap shorter than a frame, which is held in neither snapshot; the
    // second finds the edge for sources that only sample.
    return current_.wasPressed(key) || (current_.isHeld(key) && !previous_.isHeld(key));
}

bool Input::getKeyUp(KeyCode key) const {
    return current_.wasReleased(key) || (!current_.isHeld(key) && previous_.isHeld(key));
}

namespace {
KeyCode mouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

bool Input::getMouseButton(int button) const {
    return button >= 0 && button <= 6 && getKey(mouseKey(button));
}

bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button <= 6 && getKeyDown(mouseKey(button));
}

bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button <= 6 && getKeyUp(mouseKey(button));
}

bool Input::anyKey() const {
    return current_.held.any();
}

float Input::keyAxis(KeyCode negative, KeyCode altNegative, KeyCode positive,
                     KeyCode altPositive) const {
    // Opposite keys held together cancel to 0, while a key and its alternative still count once.
    float v = 0.0f;
    if (getKey(negative) || getKey(altNegative))
        v -= 1.0f;
    if (getKey(positive) || getKey(altPositive))
        v += 1.0f;
    return v;
}

float Input::getAxis(std::string_view name) const {
    // A value from the source wins even when it is 0; the keys are then not consulted.
    if (auto it = current_.axes.find(name); it != current_.axes.end())
        return it->second;
    if (name == "Horizontal")
        return keyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical")
        return keyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    return 0.0f;
}

void Input::beginFrame(InputSource* source) {
    // The copy must come before the reset, or held keys would read as newly pressed in every
    // frame.
    previous_ = current_;
    current_ = InputState{};
    if (source)
        source->poll(current_);
}

}  // namespace engine
