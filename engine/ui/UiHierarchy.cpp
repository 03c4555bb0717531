/*
 * Walks each scene's objects depth first, handing the nearest canvas and the parent's rect down
 * the recursion, and lists the elements it meets. Only then does it sort by canvas order, so the
 * walk order settles ties.
 */
#include "engine/ui/UiHierarchy.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// `canvas` is null until a canvas has been met on the way down; RectTransforms above that point
// are not listed. `parentSpace` is the rect that children are placed in.
void visit(SceneObject& object, Canvas* canvas, const RectSpace& parentSpace,
           std::vector<UiElement>& out) {
    if (!object.activeInHierarchy())
        return;
    const auto canvases = object.getComponents<Canvas>();
    // One switched-off canvas on the object drops it and its whole subtree, even if another canvas
    // there is on.
    for (const Canvas* c : canvases) {
        if (!c->enabled())
            return;
    }
    // The first canvas on the way down is a root canvas: its rect is the screen. Below it,
    // every RectTransform is laid out in its parent's rect.
    const bool entersRootCanvas = !canvases.empty() && !canvas;
    // A nested canvas takes over the sorting order for everything below it, but its rect is still
    // placed in its parent's.
    if (!canvases.empty())
        canvas = canvases.front();
    const auto* rt = object.getComponent<RectTransform>();
    RectSpace space = parentSpace;
    if (entersRootCanvas)
        space = RectTransform::rootSpace(object);
    else if (canvas && rt)
        space = rt->placedIn(space);
    // An object without a RectTransform is not listed, but its children are still visited; below
    // the root canvas it hands them its parent's rect unchanged.
    if (canvas && rt)
        out.push_back(UiElement{&object, canvas, space, canvas->sortingOrder});
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        visit(t.child(i)->object(), canvas, space, out);
}

}  // namespace

std::vector<UiElement> UiHierarchy::collect(Runtime& runtime) {
    std::vector<UiElement> out;
    for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        for (SceneObject* root : scene->rootObjects())
            visit(*root, nullptr, RectSpace{}, out);
    }
    // The sort must be stable: elements of equal sortingOrder have to stay in hierarchy order, or
    // siblings could swap places on screen.
    std::stable_sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

}  // namespace engine
