#pragma once

#include <vector>

#include "engine/ui/UiDrawItem.h"

namespace engine {

class Runtime;

// What a renderer draws of the UI this frame: every live graphic with something to show,
// under switched-on canvases, back to front (the order of UiHierarchy; graphics of one object
// in component order).
class UiDrawList {
  public:
    static std::vector<UiDrawItem> build(Runtime& runtime);
};

}  // namespace engine
