/*
 * A level script that adds only the shared completion rule to the base's loading.
 */
#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 5.
class Level5Handler : public LevelBase {
    KORVANE_COMPONENT(Level5Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level5Handler>& t) { describeBase(t); }
};

}  // namespace game
