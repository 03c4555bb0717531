#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 8: the vehicle starts at its after-wash place.
class Level8Handler : public LevelBase {
    KORVANE_COMPONENT(Level8Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level8Handler>& t) { describeBase(t); }
};

}  // namespace game
