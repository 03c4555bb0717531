/*
 * A level script that adds only the shared completion rule to the base's loading.
 */
#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// Level 6.
class Level6Handler : public LevelBase {
    KORVANE_COMPONENT(Level6Handler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<Level6Handler>& t) { describeBase(t); }
};

}  // namespace game
