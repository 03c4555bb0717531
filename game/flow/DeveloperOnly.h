#pragma once

#include "engine/core/Component.h"

namespace game {

// Shows the developers' entry points (the ad test panel's button in the main menu's
// settings) only when the game runs in developer mode (--developer); otherwise keeps them
// hidden. Sits on an object that is always active and switches `target` when created.
class DeveloperOnly : public engine::Component {
    KORVANE_COMPONENT(DeveloperOnly)

    engine::Ref<engine::SceneObject> target;

    static void describe(engine::ComponentTypeBuilder<DeveloperOnly>& t);

  protected:
    void onCreate() override;
};

}  // namespace game
