/*
 * A level script that adds only the shared completion rule to the base's loading.
 */
#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 1.
class Level1Handler : public LevelBase {
    KORVANE_COMPONENT(Level1Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level1Handler>& t) { describeBase(t); }
};

}  // namespace game
