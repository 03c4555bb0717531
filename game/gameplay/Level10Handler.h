#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 10: the vehicle starts at its after-wash place.
class Level10Handler : public LevelBase {
    KORVANE_COMPONENT(Level10Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level10Handler>& t) { describeBase(t); }
};

}  // namespace game
