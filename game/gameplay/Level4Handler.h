/*
 * A level script that adds only the shared completion rule to the base's loading.
 */
#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 4.
class Level4Handler : public LevelBase {
    KORVANE_COMPONENT(Level4Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level4Handler>& t) { describeBase(t); }
};

}  // namespace game
