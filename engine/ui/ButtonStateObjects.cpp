/*
 * Copies the button's interactable flag onto the active state of two object lists, one directly
 * and one inverted.
 */
#include "engine/ui/ButtonStateObjects.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldList.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonStateObjects::describe(ComponentTypeBuilder<ButtonStateObjects>& t) {
    t.require<Button>()
        .field("shownWhenInteractable", &ButtonStateObjects::shownWhenInteractable)
        .field("shownWhenLocked", &ButtonStateObjects::shownWhenLocked);
}

// A missing button counts as locked. Empty references are skipped, and setActive is called only
// where the state differs, so repeated calls each frame change nothing once the objects match.
void ButtonStateObjects::apply() {
    const Button* button = getComponent<Button>();
    const bool open = button && button->interactable;
    for (const Ref<SceneObject>& o : shownWhenInteractable) {
        if (SceneObject* object = o.get(); object && object->activeSelf() != open)
            object->setActive(open);
    }
    for (const Ref<SceneObject>& o : shownWhenLocked) {
        if (SceneObject* object = o.get(); object && object->activeSelf() == open)
            object->setActive(!open);
    }
}

}  // namespace engine
