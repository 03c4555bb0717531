#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 9: the vehicle starts at its after-wash place.
class Level9Handler : public LevelBase {
    KORVANE_COMPONENT(Level9Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level9Handler>& t) { describeBase(t); }
};

}  // namespace game
