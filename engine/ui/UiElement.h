#pragma once

#include "engine/ui/RectSpace.h"

namespace engine {

class Canvas;
class SceneObject;

// One shown UI object, as UiHierarchy lists them: an active object with a RectTransform under
// switched-on canvases. The pointers are borrowed for the current frame.
struct UiElement {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;  // the nearest canvas above it (its own included)
    RectSpace space;
    int sortingOrder = 0;  // the nearest canvas's
};

}  // namespace engine
