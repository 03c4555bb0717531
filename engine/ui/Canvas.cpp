/*
 * Answers questions about canvases by walking up the parents of an object. Scale and size come
 * from the outermost canvas, so nested canvases share them.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/FieldList.h"
#include "engine/services/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::describe(ComponentTypeBuilder<Canvas>& t) {
    t.require<RectTransform>()
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("renderMode", &Canvas::renderMode);
}

Canvas* Canvas::rootCanvas() const {
    return rootOf(object());
}

float Canvas::scaleFactor() const {
    // Never null, because the walk starts at this canvas's own object.
    const Canvas* root = rootCanvas();
    const auto* scaler = root->getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled())
        return 1.0f;
    return scaler->scaleFactor();
}

// The screen size in canvas units: 1920 pixels at a scale factor of 1.5 are 1280 units.
Vec2 Canvas::size() const {
    const Application& app = runtime().app();
    return Vec2{static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())} /
           scaleFactor();
}

Canvas* Canvas::of(const SceneObject& object) {
    return object.getComponentInParent<Canvas>(true);
}

// Walks to the top without stopping, so the last canvas found is the outermost; null if there is
// none.
Canvas* Canvas::rootOf(const SceneObject& object) {
    Canvas* outermost = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* c = t->object().getComponent<Canvas>())
            outermost = c;
    }
    return outermost;
}

// One disabled canvas on the object or an ancestor blocks input; an object under no canvas is
// allowed.
bool Canvas::allowsInput(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const Canvas* c : t->object().getComponents<Canvas>()) {
            if (!c->enabled())
                return false;
        }
    }
    return true;
}

}  // namespace engine
