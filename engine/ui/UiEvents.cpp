/*
 * Resolves screen points to UI objects and remembers, per pointer id, the button that pointer went
 * down on. Both halves of a click go through hitAt(): pointerDown() records the button in the map,
 * and pointerUp() clicks only if it finds the same one again. The button's own pressed_ flag is
 * shared by all pointers, so release() clears it only when no other pointer holds the button. With
 * mouse following on, afterUpdate() feeds pointer 0.
 */
#include "engine/ui/UiEvents.h"

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiHierarchy.h"

namespace engine {

namespace {

// Looks through all Button components, so a switched-off one does not hide a live one after it.
Button* liveButtonOn(const SceneObject& object) {
    for (Button* b : object.getComponents<Button>()) {
        if (b->isLive())
            return b;
    }
    return nullptr;
}

// A live button is enough by itself, whatever its graphics' raycastTarget says.
bool takesHits(const SceneObject& object) {
    if (liveButtonOn(object))
        return true;
    for (const Graphic* g : object.getComponents<Graphic>()) {
        if (g->raycastTarget && g->isLive())
            return true;
    }
    return false;
}

}  // namespace

UiEvents& UiEvents::of(Runtime& runtime) {
    return runtime.system<UiEvents>();
}

bool UiEvents::press(SceneObject& object) {
    auto* button = object.getComponent<Button>();
    if (!button) {
        Log::get().warning("press: '" + object.name() + "' has no Button");
        return false;
    }
    return button->click();
}

UiEvents::Hit UiEvents::hitAt(Vec2 screenPoint) const {
    const auto elements = UiHierarchy::collect(runtime_);
    // Elements come back to front, so the reverse walk meets the topmost first, and the first
    // match ends the search.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!takesHits(*it->object) || !it->space.containsScreenPoint(screenPoint))
            continue;
        Hit hit;
        hit.object = it->object;
        // Starts at the hit object itself and climbs, so a hit on a label below a button in the
        // hierarchy still reaches that button.
        for (const Transform* t = &it->object->transform(); t && !hit.button; t = t->parent())
            hit.button = liveButtonOn(t->object());
        return hit;
    }
    return {};
}

Button* UiEvents::buttonAt(Vec2 screenPoint) const {
    return hitAt(screenPoint).button;
}

SceneObject* UiEvents::objectAt(Vec2 screenPoint) const {
    return hitAt(screenPoint).object;
}

Button* UiEvents::pointerDown(Vec2 screenPoint, int pointerId) {
    // Must come before the map entry is overwritten, or the earlier button would keep its pressed_
    // flag with no pointer left to clear it.
    release(pointerId);
    Button* button = buttonAt(screenPoint);
    if (!button)
        return nullptr;
    pressed_[pointerId] = refTo(button);
    // A button that cannot click is still recorded but does not show as pressed; click() decides
    // again when the pointer goes up.
    button->pressed_ = button->canClick();
    return button;
}

bool UiEvents::pointerUp(Vec2 screenPoint, int pointerId) {
    const auto it = pressed_.find(pointerId);
    if (it == pressed_.end())
        return false;
    // Fetched before release(), which erases the entry `it` points to. It is null if the button
    // was destroyed while held.
    Button* down = it->second.get();
    release(pointerId);
    if (!down || buttonAt(screenPoint) != down)
        return false;
    return down->click();
}

void UiEvents::pointerCancel(int pointerId) {
    release(pointerId);
}

Button* UiEvents::pressedButton(int pointerId) const {
    const auto it = pressed_.find(pointerId);
    return it == pressed_.end() ? nullptr : it->second.get();
}

void UiEvents::release(int pointerId) {
    const auto it = pressed_.find(pointerId);
    if (it == pressed_.end())
        return;
    if (Button* b = it->second.get()) {
        // Another pointer may still hold it.
        bool heldElsewhere = false;
        // With pointers 0 and 1 on one button, lifting 0 leaves it pressed until 1 lifts too.
        for (const auto& [id, ref] : pressed_)
            heldElsewhere = heldElsewhere || (id != pointerId && ref.get() == b);
        if (!heldElsewhere)
            b->pressed_ = false;
    }
    pressed_.erase(it);
}

void UiEvents::afterUpdate(Runtime& runtime) {
    if (!followsMouse_)
        return;
    const Input& input = runtime.input();
    if (input.getMouseButtonDown(0))
        pointerDown(input.mousePosition(), 0);
    // Checked after the down and not as its alternative, so a press and release within one frame
    // still click.
    if (input.getMouseButtonUp(0))
        pointerUp(input.mousePosition(), 0);
}

}  // namespace engine
