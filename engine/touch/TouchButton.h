#pragma once

#include <string>

#include "engine/core/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

// An on-screen round button that holds a key while a finger is on it. A finger keeps the
// button until it lifts, wherever it goes meanwhile. It also keeps whether it went down and up
// since the last frame, so a tap between two frames is that frame's press and release of the
// key (and the key is not held after it).
class TouchButton {
  public:
    TouchButton(KeyCode key, std::string label) : key_(key), label_(std::move(label)) {}

    KeyCode key() const { return key_; }
    const std::string& label() const { return label_; }

    void place(Vec2 center, float radius) {
        center_ = center;
        radius_ = radius;
    }
    Vec2 center() const { return center_; }
    float radius() const { return radius_; }
    bool contains(Vec2 point) const;

    void press();
    void release();
    // Lets go of every finger at once (the controls were hidden).
    void releaseAll();
    // Held by a finger now.
    bool held() const { return fingers_ > 0; }
    int fingers() const { return fingers_; }
    // Since the last frame: the first finger went down, the last one lifted.
    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }
    // A frame has read the button: its presses and releases are over.
    void endFrame() { wentDown_ = wentUp_ = false; }

  private:
    KeyCode key_;
    std::string label_;
    Vec2 center_{0.0f, 0.0f};
    float radius_ = 0.0f;
    int fingers_ = 0;
    bool wentDown_ = false;
    bool wentUp_ = false;
};

}  // namespace engine
