#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Runtime;
class SceneObject;

// Turns pointer input into button clicks, and presses buttons for code and the headless
// autoplayer. Screen points are pixels from the bottom-left corner, like Input::mousePosition.
//
// What the pointer hits at a point is the topmost UI element (in UiHierarchy's drawing order)
// whose rect holds the point and that has a live button or a live graphic with raycastTarget
// set. The hit goes to the nearest live button on that element or above it; a hit with no
// button there (a panel's background, say) blocks everything below. A button that is not
// interactable is still hit (and so blocks), it just does not click.
//
// A click happens when a pointer goes up over the same button it went down on, and that button
// can click then (see Button::canClick).
class UiEvents : public RuntimeSystem {
  public:
    static constexpr SystemSlot kSlot = SystemSlot::UiEvents;
    explicit UiEvents(Runtime& runtime) : runtime_(runtime) {}
    static UiEvents& of(Runtime& runtime);

    // Clicks the Button on the object as a touch would; false (and nothing happens) when the
    // object has none, or it is not interactable, its object is inactive, the component is off
    // or a canvas above it is switched off.
    bool press(SceneObject& object);

    // The button the pointer would reach at the point (interactable or not), or nullptr.
    Button* buttonAt(Vec2 screenPoint) const;
    // The object the pointer hits at the point, or nullptr.
    SceneObject* objectAt(Vec2 screenPoint) const;

    // A pointer (mouse button or touch, by id) goes down: returns the button it went down on,
    // if any. Going down again with the same id forgets the earlier press.
    Button* pointerDown(Vec2 screenPoint, int pointerId = 0);
    // The pointer goes up: returns whether that made a click.
    bool pointerUp(Vec2 screenPoint, int pointerId = 0);
    // The pointer is gone without a release over anything (a cancelled touch).
    void pointerCancel(int pointerId = 0);
    Button* pressedButton(int pointerId = 0) const;

    // When set, the left mouse button of the runtime's input drives pointer 0 each frame, after
    // the per-frame steps.
    void setFollowsMouse(bool follow) { followsMouse_ = follow; }
    bool followsMouse() const { return followsMouse_; }

    void afterUpdate(Runtime& runtime) override;

  private:
    // The hit object and the button it goes to.
    struct Hit {
        SceneObject* object = nullptr;
        Button* button = nullptr;
    };
    Hit hitAt(Vec2 screenPoint) const;
    void release(int pointerId);

    Runtime& runtime_;
    std::map<int, Ref<Button>> pressed_;
    bool followsMouse_ = false;
};

}  // namespace engine
