/*
 * Checks the HUD list that names the objects of the current objective and ticks those that are
 * clean. The fixture puts a caption, a text of rows and a plate over a level script, and announces
 * that level through the game session, where the list looks it up. Tests add washables to the
 * objective, change their dirt or their clean flag, run frames and read the texts back. Dirt takes
 * several frames to reach a row, while a flag set directly shows after one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameSession.h"
#include "game/gameplay/TestLevelHandler.h"
#include "game/persistence/GameData.h"
#include "game/washing/LevelInPlay.h"
#include "game/washing/ObjectiveChecklist.h"
#include "tests/game/washing/WashableRig.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

// The level being played, as the gameplay handler answers for it: the test level's script.
class PlayedTestLevel : public engine::Component, public LevelInPlay {
    KORVANE_COMPONENT(PlayedTestLevel)

  public:
    static void describe(engine::ComponentTypeBuilder<PlayedTestLevel>&) {}
    // The owner is written even when there is no level, so a caller finds null in both places.
    Paint3D_OurMainObjective* PlayedObjective(engine::Component*& owner) const override {
        owner = level.get();
        return level ? &level->m_GameObjective : nullptr;
    }
    engine::Ref<TestLevelHandler> level;
};

// The HUD's objective list (a caption, the rows, the plate behind them) over a level script
// whose objective lists counted washables; the level in play is announced as the gameplay
// handler would.
class ObjectiveChecklistTest : public ::testing::Test {
  protected:
    // The level script and its provider share one object, so destroying that object takes both
    // away at once.
    ObjectiveChecklistTest() {
        auto& levelObject = rt.scene().createObject("TestLevel");
        level = levelObject.addComponent<TestLevelHandler>();
        auto* played = levelObject.addComponent<PlayedTestLevel>();
        played->level = engine::refTo(level);
        GameSession::of(rt.rt()).provide<LevelInPlay>(*played);

        auto& plateObject = rt.scene().createObject("Objective List");
        plate = plateObject.addComponent<engine::RectTransform>();
        checklist = plateObject.addComponent<ObjectiveChecklist>();
        caption = rt.scene()
                      .createObject("Caption", &plateObject.transform())
                      .addComponent<engine::Text>();
        rows =
            rt.scene().createObject("Rows", &plateObject.transform()).addComponent<engine::Text>();
        checklist->levelText = engine::refTo(caption);
        checklist->listText = engine::refTo(rows);
        checklist->plate = engine::refTo(plate);
    }

    CountedWashable add(const std::string& name) {
        // Each washable starts with 1000 dirty blocks and a target of 90 percent, so it counts as
        // washed once 100 blocks are left.
        CountedWashable w = makeCountedWashable(rt, name, 1000, 90.0f);
        // Rows follow the order of this list, so the order of the calls to add is the order
        // expected on screen.
        level->m_GameObjective.m_WashingObjects.push_back(w.washable);
        return w;
    }

    TestRuntime rt;
    TestLevelHandler* level = nullptr;
    ObjectiveChecklist* checklist = nullptr;
    engine::RectTransform* plate = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* rows = nullptr;
};

TEST_F(ObjectiveChecklistTest, ListsTheObjectivesObjectsByNameInOrderWithTheLevelNumber) {
    // The stored level counts from 0 while the caption counts from 1, so 2 is shown as Level 3.
    GameData::Instance().SelectedLevel = 2;
    add("Bench Seat");
    add("Bench Back");
    add("Garden Table");
    rt.frames(2);
    EXPECT_EQ(caption->text, "Level 3");
    EXPECT_EQ(rows->text, "○ Bench Seat\n○ Bench Back\n○ Garden Table");
    // The plate grows with the list: its height is the header, one row height for each of the
    // three objects, and the footer.
    EXPECT_FLOAT_EQ(plate->sizeDelta.y,
                    checklist->headerHeight + 3 * checklist->rowHeight + checklist->footerHeight);
}

TEST_F(ObjectiveChecklistTest, ARowTicksWhenItsObjectTurnsCleanAndTheOthersStay) {
    CountedWashable door = add("Front Door");
    add("Mailbox");
    rt.frames(3);
    ASSERT_EQ(rows->text, "○ Front Door\n○ Mailbox");

    // 500 of 1000 blocks left is 50 percent washed, which must not tick the row.
    door.setDirty(500);  // half washed: not yet at its target
    rt.frames(3);
    EXPECT_EQ(rows->text, "○ Front Door\n○ Mailbox");

    // 100 of 1000 blocks left is exactly 90 percent, and reaching the target is enough.
    door.setDirty(100);  // at its target of 90 %
    rt.frames(3);
    ASSERT_TRUE(door.washable->isCleaned);
    EXPECT_EQ(rows->text, "✓ Front Door\n○ Mailbox");
}

TEST_F(ObjectiveChecklistTest, TheRowTicksInTheFrameAfterTheObjectIsMarkedCleanAlsoWhilePaused) {
    CountedWashable mat = add("Doormat");
    rt.frames(3);
    rt->time().setTimeScale(0.0);
    // Setting the flag by hand skips the dirt count, so a single frame must do. Time scale 0 shows
    // that the list does not wait for scaled time to pass.
    mat.washable->isCleaned = true;
    rt.frames(1);
    EXPECT_EQ(rows->text, "✓ Doormat");
}

TEST_F(ObjectiveChecklistTest, WithoutALevelInPlayTheListStaysEmpty) {
    rt->destroy(level->object());
    rt.frames(2);
    EXPECT_EQ(checklist->Objective(), nullptr);
    EXPECT_EQ(rows->text, "");
    // The fixture never sets a plate size, so 100 is the height the component started with; a list
    // that resized for zero rows would have replaced it.
    EXPECT_FLOAT_EQ(plate->sizeDelta.y, 100.0f);  // as authored: nothing written
}

}  // namespace
}  // namespace washing_test
