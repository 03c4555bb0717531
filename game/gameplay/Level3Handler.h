/*
 * A level script that adds only the shared completion rule to the base's loading.
 */
#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 3.
class Level3Handler : public LevelBase {
    KORVANE_COMPONENT(Level3Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level3Handler>& t) { describeBase(t); }
};

}  // namespace game
