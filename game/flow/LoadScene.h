#pragma once

#include "engine/core/Component.h"

namespace game {

// A scene binding's way on: LoadMe opens the scene after the first one in the build list.
class LoadScene : public engine::Component {
    KORVANE_COMPONENT(LoadScene)

    static constexpr int kNextSceneIndex = 1;

    void LoadMe();

    static void describe(engine::ComponentTypeBuilder<LoadScene>& t);
};

}  // namespace game
