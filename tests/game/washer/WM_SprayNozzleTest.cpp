/*
 * Tests how the washer changes between its nozzles and what follows each change. C, ChangeNozzle()
 * and the on-screen buttons all lead to a new index on the spray, which leaves one nozzle object
 * active, registers its jet end with PlayerRaycasting and shows or hides the rotate button through
 * the NozzleControls found in the session. The tests also cover spraying across a change, refused
 * indices, and rigs with a single nozzle, no UI, no nozzles or no water. Controls and nozzles have
 * to be in place before start(), because the first nozzle becomes active there.
 */
#include <gtest/gtest.h>

#include "WasherRig.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Button.h"
#include "game/core/GameSession.h"
#include "game/washer/ChangeSprayNozzleUI.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

// The three nozzles of the game: a narrow jet, a fan that turns, a wide cone that does not.
class WasherNozzles : public ::testing::Test {
  protected:
    WasherNozzles() {
        // The order of these calls fixes the indices the tests use: jet 0, fan 1, cone 2.
        jet = &r.addNozzle("Jet", false);
        fan = &r.addNozzle("Fan", true, 2);
        cone = &r.addNozzle("Cone", false);
        // The gameplay UI with its rotate button; registered as the nozzles' controls.
        auto& uiObject = r.rt.scene().createObject("GameUI");
        // The UI object stays inactive for the whole test; the nozzles reach it through the
        // session entry provided below.
        uiObject.setActive(false);
        ui = uiObject.addComponent<UIManager>();
        game::GameSession::of(r.rt.rt()).provide<NozzleControls>(*ui);
        rotateButton = &r.rt.scene().createObject("RotateNozzleBtn");
        ui->RotateNozzleBtn = rotateButton->ref();
        r.wall(3.0f);
        r.start(1);
    }

    std::vector<bool> activeNozzles() const {
        return {jet->object->activeSelf(), fan->object->activeSelf(), cone->object->activeSelf()};
    }

    WasherRig r;
    Nozzle* jet = nullptr;
    Nozzle* fan = nullptr;
    Nozzle* cone = nullptr;
    UIManager* ui = nullptr;
    engine::SceneObject* rotateButton = nullptr;
};

TEST_F(WasherNozzles, CCyclesThroughEveryNozzleAndWrapsWithItsJetEndAndRotateButton) {
    ASSERT_EQ(activeNozzles(), (std::vector<bool>{true, false, false}));
    struct Step {
        int index;
        Nozzle* nozzle;
        bool rotateButton;
    };
    // From index 0 the presses lead to 1, 2, back to 0 and on to 1, so the last step shows that
    // cycling still works after the wrap.
    for (const Step& s :
         {Step{1, fan, true}, Step{2, cone, false}, Step{0, jet, false}, Step{1, fan, true}}) {
        r.tap(KeyCode::C);
        // The second frame lets the key come up; without it the next tap would not count as a new
        // press.
        r.frames(2);  // pressed, then let go
        EXPECT_EQ(r.spray->index, s.index);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(s.index)] = true;
        EXPECT_EQ(activeNozzles(), expected);
        EXPECT_EQ(PlayerRaycasting::RaycastEndPtForDir().get(), s.nozzle->endPoint);
        EXPECT_EQ(rotateButton->activeSelf(), s.rotateButton) << "nozzle " << s.index;
    }
}

TEST_F(WasherNozzles, CWhileSprayingStopsTheOldNozzleAndTheNewOneSpraysIfStillHeld) {
    EventCounter jetEvents, fanEvents;
    jetEvents.attach(jet->events());
    // The fan is counted from before it is active, so the single start checked below can only come
    // from the change.
    fanEvents.attach(fan->events());
    r.hold(KeyCode::Mouse0);
    r.frames(2);
    ASSERT_TRUE(jet->watering());
    r.tap(KeyCode::C);
    r.frames(1);
    EXPECT_EQ(jetEvents.stops(), 1);
    EXPECT_FALSE(jet->fx[0]->isEmitting());
    EXPECT_FALSE(jet->sound().MachineSource->isPlaying());
    // The spray is still held: the fan starts at once, both of its emitters.
    EXPECT_TRUE(r.spray->isSpraying);
    EXPECT_TRUE(fan->watering());
    EXPECT_EQ(fanEvents.starts(), 1);
    EXPECT_TRUE(fan->sound().MachineSource->isPlaying());
}

TEST_F(WasherNozzles, ChangeNozzleToTheCurrentOneChangesNothingAndABadIndexIsRefused) {
    EventCounter events;
    events.attach(jet->events());
    r.hold(KeyCode::Mouse0);
    r.frames(2);
    // Asking for the nozzle in hand must not pass through a stop, hence the zero stops although
    // the spray is held.
    r.spray->ChangeNozzle(0);
    EXPECT_TRUE(r.spray->isSpraying);
    EXPECT_TRUE(jet->watering());
    EXPECT_EQ(events.stops(), 0);

    engine::LogCapture log;
    // 7 and -1 lie on either side of the valid range 0 to 2. Both must leave index, spray and
    // active nozzle as they were.
    r.spray->ChangeNozzle(7);
    r.spray->ChangeNozzle(-1);
    EXPECT_EQ(r.spray->index, 0);
    EXPECT_TRUE(r.spray->isSpraying);
    EXPECT_EQ(activeNozzles(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(log.contains("no nozzle 7"));

    r.spray->ChangeNozzle(2);
    EXPECT_EQ(r.spray->index, 2);
    // Mouse0 is still held, but no frame has run since the call, so the cone has had no step in
    // which to start.
    EXPECT_FALSE(r.spray->isSpraying);
    EXPECT_EQ(events.stops(), 1);
    EXPECT_EQ(activeNozzles(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(PlayerRaycasting::RaycastEndPtForDir().get(), cone->endPoint);
}

TEST_F(WasherNozzles, DeactivatingANozzleSilencesIt) {
    r.hold(KeyCode::Mouse0);
    r.frames(2);
    ASSERT_TRUE(jet->sound().MachineSource->isPlaying());
    // This goes around ChangeNozzle() and runs no frame, so the silence has to come from the
    // deactivation itself.
    jet->object->setActive(false);
    EXPECT_FALSE(jet->sound().MachineSource->isPlaying());
    EXPECT_FALSE(jet->sound().DynamicSource->isPlaying());
}

TEST_F(WasherNozzles, NozzleButtonsSelectTheirNozzleAndTheMarkerFollowsCyclingWithCToo) {
    auto& handlerObject = r.rt.scene().createObject("GamePlay");
    handlerObject.setActive(false);
    auto* handler = handlerObject.addComponent<GamePlayHandler>();
    // The buttons find the spray through this handler, which is why clearing MachineSpray further
    // down cuts them off from the nozzles.
    handler->MachineSpray = engine::refTo(r.spray);
    game::GameSession::of(r.rt.rt()).provide<SprayInPlay>(*handler);

    auto& uiObject = r.rt.scene().createObject("NozzleButtons");
    // Kept inactive until the button list is filled, since the component attaches its click
    // handlers to the listed buttons when it starts.
    uiObject.setActive(false);
    auto* buttons = uiObject.addComponent<ChangeSprayNozzleUI>();
    std::vector<engine::Button*> button;
    std::vector<engine::SceneObject*> marker;
    for (int j = 0; j < 3; ++j) {
        auto& b = r.rt.scene().createObject("Nozzle" + std::to_string(j));
        button.push_back(b.addComponent<engine::Button>());
        marker.push_back(
            &r.rt.scene().createObject("Selected" + std::to_string(j), &b.transform()));
        // Matches the nozzle in hand at the start, index 0.
        marker.back()->setActive(j == 0);
        buttons->nozzleBtns.push_back(
            NozzleBtns{engine::refTo(button.back()), marker.back()->ref()});
    }
    uiObject.setActive(true);
    r.frames(1);  // the handlers are attached when the component starts
    auto markers = [&] {
        return std::vector<bool>{marker[0]->activeSelf(), marker[1]->activeSelf(),
                                 marker[2]->activeSelf()};
    };

    ASSERT_TRUE(button[2]->click());
    EXPECT_EQ(r.spray->index, 2);
    EXPECT_EQ(activeNozzles(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(buttons->prevIndex, 2);

    button[2]->click();  // the selected one again: only its marker is drawn again
    EXPECT_EQ(r.spray->index, 2);
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, true}));

    // The marker shows the nozzle in hand, however it was chosen.
    r.tap(KeyCode::C);
    // One frame is enough for the marker to follow: C wraps from 2 to 0 without a click.
    r.frames(1);
    EXPECT_EQ(r.spray->index, 0);
    EXPECT_EQ(markers(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(buttons->prevIndex, 0);
    r.frames(1);  // C let go
    r.tap(KeyCode::C);
    r.frames(1);
    EXPECT_EQ(r.spray->index, 1);
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false}));
    button[2]->click();
    r.frames(1);
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, true}));

    button[1]->click();
    EXPECT_EQ(r.spray->index, 1);
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(rotateButton->activeSelf());

    // Without a held spray the buttons still move their marker.
    handler->MachineSpray.reset();
    button[0]->click();
    // The marker and the nozzle part here: the click on button 0 moves the marker, while the index
    // stays at 1 for lack of a spray to change.
    EXPECT_EQ(r.spray->index, 1);
    EXPECT_EQ(markers(), (std::vector<bool>{true, false, false}));

    // Gone with its component, a button's handler no longer runs.
    r.rt->destroy(*buttons);
    r.frames(1);
    // The spray is put back so that a handler still attached would move the index to 2. Without
    // this line the check would pass even if the handler ran.
    handler->MachineSpray = engine::refTo(r.spray);
    button[2]->click();
    EXPECT_EQ(r.spray->index, 1);
}

TEST(WasherSingleNozzle, CReactivatesTheSameNozzleAndRegistersItAgain) {
    WasherRig r;
    Nozzle& only = r.addNozzle("Jet", true);
    auto& uiObject = r.rt.scene().createObject("GameUI");
    uiObject.setActive(false);
    UIManager* ui = uiObject.addComponent<UIManager>();
    game::GameSession::of(r.rt.rt()).provide<NozzleControls>(*ui);
    auto& rotateButton = r.rt.scene().createObject("RotateNozzleBtn");
    ui->RotateNozzleBtn = rotateButton.ref();
    r.start(1);
    ASSERT_TRUE(rotateButton.activeSelf());

    // Both results of the first activation are wiped, so finding them again proves that C
    // activated the nozzle anew. This differs from ChangeNozzle() with the current index, which
    // does nothing.
    PlayerRaycasting::SetRaycastEndPtForDir(nullptr);
    rotateButton.setActive(false);
    r.tap(KeyCode::C);
    r.frames(1);
    EXPECT_EQ(r.spray->index, 0);
    EXPECT_TRUE(only.object->activeSelf());
    EXPECT_EQ(PlayerRaycasting::RaycastEndPtForDir().get(), only.endPoint);
    EXPECT_TRUE(PlayerRaycasting::isInitialized());
    EXPECT_TRUE(rotateButton.activeSelf());
}

TEST(WasherWithoutUi, ANozzleBecomingActiveWithoutTheGameplayUiLeavesTheButtonAlone) {
    WasherRig r;
    r.addNozzle("Jet", false);
    // The fan can turn, so its activation is the case that would want the rotate button while no
    // controls are provided.
    r.addNozzle("Fan", true);
    r.start(1);
    r.tap(KeyCode::C);
    r.frames(1);
    EXPECT_EQ(r.spray->index, 1);
}

TEST(WasherEdgeCases, NoNozzlesOrANozzleWithoutWaterStillRunsWithoutFault) {
    {
        WasherRig r;
        r.wall(3.0f);
        r.start(1);
        r.hold(KeyCode::Mouse0);
        // With an empty list, C and Mouse1 have no nozzle to act on, yet the spray state and the
        // shake must go on.
        r.tap(KeyCode::C);
        r.tap(KeyCode::Mouse1);
        r.frames(3);
        EXPECT_TRUE(r.spray->isSpraying);
        EXPECT_EQ(r.animation->animState, AnimState::Shake);
    }
    {
        WasherRig r;
        // Zero emitters: the start event, the machine sound and the shake must not depend on there
        // being water.
        Nozzle& dry = r.addNozzle("Dry", true, 0);
        EventCounter events;
        events.attach(dry.events());
        r.wall(3.0f);
        r.start(1);
        r.hold(KeyCode::Mouse0);
        r.frames(2);
        EXPECT_TRUE(r.spray->isSpraying);
        EXPECT_TRUE(dry.sound().MachineSource->isPlaying());
        EXPECT_EQ(events.starts(), 1);
        EXPECT_EQ(r.animation->animState, AnimState::Shake);
    }
}

}  // namespace
}  // namespace washer::test
