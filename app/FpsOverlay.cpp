#include "app/FpsOverlay.h"

#include "engine/core/Runtime.h"
#include "game/performance/visual/FPSDisplay.h"

using game::FPSDisplay;

namespace app {

void addFpsOverlay(engine::Runtime& runtime) {
    // Set up before it wakes (it builds its text style then): small, in the top right corner,
    // clear of the progress panel at the top left.
    engine::SceneObject& object = runtime.activeScene().createObject("FPS Display");
    object.setActive(false);
    FPSDisplay& overlay = *object.addComponent<FPSDisplay>();
    overlay.fontSize = 1;
    overlay.fpsAnchor = engine::TextAnchor::UpperRight;
    object.setActive(true);
}

}  // namespace app
