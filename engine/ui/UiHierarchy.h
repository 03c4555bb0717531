#pragma once

#include <vector>

#include "engine/ui/UiElement.h"

namespace engine {

class Runtime;

// The shown UI of the loaded scenes in drawing order, back to front: by the sortingOrder of
// each element's nearest canvas, then in hierarchy order (the active scene's roots, then the
// kept objects', each depth first with children in sibling order), so later siblings are on
// top. Inactive objects and everything under a switched-off canvas are left out.
class UiHierarchy {
  public:
    static std::vector<UiElement> collect(Runtime& runtime);
};

}  // namespace engine
