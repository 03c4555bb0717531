#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class SceneObject;

// Shows parts of a button's look by whether it can be used: a lock label on a locked level,
// a caption only on the open ones. Placed on the button's object; each frame, after the
// per-frame steps (so a handler's changes of the frame are seen before it is drawn), the
// objects of shownWhenInteractable are active exactly while the button is interactable and
// those of shownWhenLocked exactly while it is not.
//   {"class": "ButtonStateObjects", "shownWhenInteractable": ["caption"],
//    "shownWhenLocked": ["lockLabel"]}
class ButtonStateObjects : public Component {
    KORVANE_COMPONENT(ButtonStateObjects)

    static void describe(ComponentTypeBuilder<ButtonStateObjects>& t);

    std::vector<Ref<SceneObject>> shownWhenInteractable;
    std::vector<Ref<SceneObject>> shownWhenLocked;

    // Sets the objects' active states from the button now.
    void apply();

  protected:
    void onEnable() override { apply(); }
    void onLateUpdate() override { apply(); }
};

}  // namespace engine
