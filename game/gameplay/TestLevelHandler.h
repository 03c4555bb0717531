#pragma once

#include "game/gameplay/LevelBase.h"

namespace game {

// A level for trying things out: its objective can reach 100 % without ending the level.
class TestLevelHandler : public LevelBase {
    KORVANE_COMPONENT(TestLevelHandler)

    void OnSceneLoad() override;

    static void describe(engine::ComponentTypeBuilder<TestLevelHandler>& t) { describeBase(t); }
};

}  // namespace game
