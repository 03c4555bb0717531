#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/ButtonColors.h"

namespace engine {

class RectTransform;

// A clickable UI element. onClick takes listeners bound in the scene file (run first, and kept
// by removeAllListeners) and listeners attached by code.
//
// A click happens only while the button can be clicked: interactable, live (component enabled,
// object active) and with every canvas above it switched on. A pointer reaches it through
// UiEvents; code and the headless autoplayer press it with UiEvents::press or click().
// Raising onClick directly (onClick.invoke()) skips those checks.
class Button : public Component {
    KORVANE_COMPONENT(Button)

    static void describe(ComponentTypeBuilder<Button>& t);

    bool interactable = true;
    SceneEvent onClick;
    // Tints for the Image on the same object; none leaves it as it is.
    std::optional<ButtonColors> colors;

    bool canClick() const;
    // Raises onClick when the button can be clicked; returns whether it did.
    bool click();

    // Held down by a pointer that went down on it (and it can be clicked).
    bool isPressed() const { return pressed_; }
    // Selected by keyboard or controller navigation (UiNavigation).
    bool isHighlighted() const { return highlighted_; }
    // The colour a renderer multiplies the button's own Image by: white without colors, else
    // the disabled, pressed, highlighted or normal colour.
    Color tint() const;

    RectTransform* rectTransform() const;

  protected:
    void onDisable() override { pressed_ = false; }

  private:
    friend class UiEvents;
    friend class UiNavigation;
    bool pressed_ = false;
    bool highlighted_ = false;
};

}  // namespace engine
