#pragma once

#include <string>

#include "engine/core/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

// An on-screen round button that holds a key while a finger is on it. A finger keeps the
// button until it lifts, wherever it goes meanwhile; a tap that goes down and up between two
// frames still holds the key for one frame, so the game sees it.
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
    // Held by a finger now, or tapped since the last frame.
    bool held() const { return fingers_ > 0 || tapped_; }
    int fingers() const { return fingers_; }
    // A frame has read the button: a finished tap is over.
    void endFrame() { tapped_ = false; }

  private:
    KeyCode key_;
    std::string label_;
    Vec2 center_{0.0f, 0.0f};
    float radius_ = 0.0f;
    int fingers_ = 0;
    bool tapped_ = false;
};

}  // namespace engine
