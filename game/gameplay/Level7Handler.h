#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 7: the vehicle starts at its after-wash place.
class Level7Handler : public LevelBase {
    KORVANE_COMPONENT(Level7Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level7Handler>& t) { describeBase(t); }
};

}  // namespace game
