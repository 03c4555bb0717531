#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

// Hooks a nozzle offers the scene for extra feedback (camera shake, rumble) when spraying
// starts and stops. Raised by the washer; an event with nothing bound does nothing.
class WM_Events : public engine::Component {
    KORVANE_COMPONENT(WM_Events)

    engine::SceneEvent OnShakeStart;
    engine::SceneEvent OnShakeStop;

    static void describe(engine::ComponentTypeBuilder<WM_Events>& t) {
        t.field("OnShakeStart", &WM_Events::OnShakeStart)
            .field("OnShakeStop", &WM_Events::OnShakeStop);
    }
};

}  // namespace game
