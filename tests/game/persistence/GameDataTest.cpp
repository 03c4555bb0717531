/*
 * Checks that the level number shown to players is one more than the zero-based selected level,
 * and that asking for it loads the stored record if none is held.
 */
#include "game/persistence/GameData.h"

#include <gtest/gtest.h>

#include "tests/game/persistence/RecordFixture.h"

namespace game::test {
namespace {

using GameDataTest = RecordFixture;

TEST_F(GameDataTest, TheCurrentLevelIsOneBasedSoTheLastOfTenIsTen) {
    start();
    GameData::Instance().SelectedLevel = 9;
    EXPECT_EQ(GameData::CURRENT_LEVEL(), 10);
    GameData::Instance().SelectedLevel = 0;
    EXPECT_EQ(GameData::CURRENT_LEVEL(), 1);
}

TEST_F(GameDataTest, TheCurrentLevelLoadsTheStoredRecordWhenNoneIsHeld) {
    start();
    prefs().setString(kRecordKey, R"({"SelectedLevel":4})");
    // Without this, the load could not be credited to CURRENT_LEVEL.
    ASSERT_FALSE(GameData::IsHeld());
    EXPECT_EQ(GameData::CURRENT_LEVEL(), 5);
    EXPECT_TRUE(GameData::IsHeld());
}

}  // namespace
}  // namespace game::test
