#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/washing/ActivationType.h"

namespace game {

// The level's washable objects with the state each starts in. Only the selected level's list
// is applied, so one object may start clean in one level and dirty in another.
class LevelAdapter : public engine::Component {
    KORVANE_COMPONENT(LevelAdapter)

    // Switched in list order.
    std::vector<ActivationType> WashablesActivation;

    // Puts every listed washable into its start state.
    void Initialize();

    static void describe(engine::ComponentTypeBuilder<LevelAdapter>& t);
};

}  // namespace game
