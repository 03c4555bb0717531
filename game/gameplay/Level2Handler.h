/*
 * A level script that adds only the shared completion rule to the base's loading.
 */
#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 2.
class Level2Handler : public LevelBase {
    KORVANE_COMPONENT(Level2Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level2Handler>& t) { describeBase(t); }
};

}  // namespace game
