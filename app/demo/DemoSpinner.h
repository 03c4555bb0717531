#pragma once

#include "engine/core/Component.h"

namespace app {

// Turns its object around the vertical axis at a steady rate of game time.
class DemoSpinner : public engine::Component {
    KORVANE_COMPONENT(DemoSpinner)

    float degreesPerSecond = 90.0f;

    static void describe(engine::ComponentTypeBuilder<DemoSpinner>& t) {
        t.field("degreesPerSecond", &DemoSpinner::degreesPerSecond)
            .operation("Reverse", &DemoSpinner::Reverse);
    }
    void Reverse() { degreesPerSecond = -degreesPerSecond; }

  protected:
    void onUpdate() override;
};

}  // namespace app
