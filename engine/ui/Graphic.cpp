/*
 * Looks up a graphic's RectTransform afresh on each call, keeping no pointer.
 */
#include "engine/ui/Graphic.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

}  // namespace engine
