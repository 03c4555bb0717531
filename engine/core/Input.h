#pragma once

#include <memory>
#include <string_view>

#include "engine/core/InputSource.h"

namespace engine {

// The input the game reads during a frame: a snapshot taken once at the start of the frame,
// so every component sees the same keys, and "went down"/"went up" last exactly one frame.
// A key went down in a frame when the source says it was pressed since the last frame or it is
// held now and was not in the last frame (up likewise): a tap quicker than a frame is down and
// up in the same frame, and not held.
class Input {
  public:
    bool getKey(KeyCode key) const;
    bool getKeyDown(KeyCode key) const;
    bool getKeyUp(KeyCode key) const;
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    bool anyKey() const;

    // Named axes. "Horizontal" and "Vertical" come from the source when it drives them, and
    // otherwise from the keys (A/D or arrows, S/W or arrows) in [-1, 1]; "Mouse X" and
    // "Mouse Y" are the pointer movement of this frame as the source reports it. Unknown
    // names read 0.
    float getAxis(std::string_view name) const;

    Vec2 mousePosition() const { return current_.mousePosition; }

    // Takes the snapshot for a new frame from the source (no source: nothing held).
    void beginFrame(InputSource* source);

  private:
    float keyAxis(KeyCode negative, KeyCode altNegative, KeyCode positive,
                  KeyCode altPositive) const;

    InputState current_;
    InputState previous_;
};

}  // namespace engine
