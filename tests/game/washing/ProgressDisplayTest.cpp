/*
 * Tests the washing progress display: the overall percentage with its bar, and the panel for the
 * object being aimed at. Dirt counts are set by hand, the washables' counters pick them up in the
 * following frames, and the display reads the results at its half-second refresh. So a test lets a
 * few frames pass for the totals, changes the dirt, then waits with untilRefresh before it looks
 * at texts and bars. Completion hangs on the same refresh, because reading the objective is what
 * fires it. The later fixture repeats the setup with the target shown, where the panel reports the
 * share washed instead of the progress towards the target.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TestLevelHandler.h"
#include "game/washing/Paint3D_AlphaChannelOutput.h"
#include "game/washing/Paint3D_OurMainObjective.h"
#include "tests/game/washing/WashableRig.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

constexpr std::int64_t kFramesPerRefresh = 31;  // 0.5 s of 1/60 s frames, plus one

// The progress display with its total text and bar, and an object panel (hidden) with name,
// bar and text, reading the objective of a level script.
class ProgressDisplayTest : public ::testing::Test {
  protected:
    ProgressDisplayTest() {
        auto& ui = rt.scene().createObject("Progress");
        display = ui.addComponent<Paint3D_AlphaChannelOutput>();
        totalText = ui.addComponent<engine::Text>();
        auto& barObject = rt.scene().createObject("TotalBar");
        totalBar = barObject.addComponent<engine::Image>();
        auto& panelObject = rt.scene().createObject("ObjectsStatsPanel");
        panel = &panelObject;
        objectName = panelObject.addComponent<engine::Text>();
        auto& fillObject = rt.scene().createObject("Fill");
        fill = fillObject.addComponent<engine::Image>();
        auto& doneObject = rt.scene().createObject("Done");
        doneText = doneObject.addComponent<engine::Text>();
        // Starts hidden, so a test that never aims at an object sees only the total refreshed.
        panelObject.setActive(false);

        display->total_PercentTxt = engine::refTo(totalText);
        display->total_PercentImg = engine::refTo(totalBar);
        display->ObjectsStatsPanel = panelObject.ref();
        display->objectName = engine::refTo(objectName);
        display->fillingImg = engine::refTo(fill);
        display->percentageText = engine::refTo(doneText);
        display->m_UseImage = true;
        display->m_UseText = true;

        auto& levelObject = rt.scene().createObject("TestLevel");
        level = levelObject.addComponent<TestLevelHandler>();
        level->m_GameObjective.OnComplete = [this] { ++completions; };
    }

    CountedWashable add(const std::string& name, int initialDirt, float target = 90.0f) {
        CountedWashable w = makeCountedWashable(rt, name, initialDirt, target);
        level->m_GameObjective.m_WashingObjects.push_back(w.washable);
        return w;
    }
    // The objective is a member of the level, so the level is handed over with it. That lets
    // MainObjective() turn null once the level is destroyed instead of returning a pointer into
    // it.
    void useLevelObjective() { display->SetMainObjective(&level->m_GameObjective, level); }
    // Runs until the display has refreshed (the text is rewritten); false if it never does.
    bool untilRefresh(std::int64_t maxFrames = kFramesPerRefresh + 1) {
        // Neither text is ever refreshed to "-", so any other value proves a refresh. Both are
        // marked because either may be the only one written: the total while the panel is hidden,
        // the name while there is no objective. A text that was not refreshed still reads "-"
        // afterwards, and some tests check for that.
        totalText->text = "-";
        objectName->text = "-";
        for (std::int64_t i = 0; i < maxFrames; ++i) {
            rt.frames(1);
            if (totalText->text != "-" || objectName->text != "-")
                return true;
        }
        return false;
    }

    // Declared first and so destroyed last: the pointers below refer to components living in its
    // scene.
    TestRuntime rt;
    Paint3D_AlphaChannelOutput* display = nullptr;
    engine::Text* totalText = nullptr;
    engine::Image* totalBar = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::Text* objectName = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* doneText = nullptr;
    // Not to be used once a test has destroyed the level object.
    TestLevelHandler* level = nullptr;
    int completions = 0;
};

TEST_F(ProgressDisplayTest, ShowsTheWholePercentTruncatedAndTheBar) {
    CountedWashable w = add("Van", 1000, 100.0f);
    useLevelObjective();
    rt.frames(3);
    // With a target of 100 all 1000 texels are wanted and 579 are washed. The text drops the
    // fraction, while the bar keeps it and stands at 0.579.
    w.setDirty(421);  // 57.9 %
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(totalText->text, "57%\n已清洗");
    EXPECT_NEAR(totalBar->fillAmount(), 0.579f, 1e-4f);
    EXPECT_NEAR(display->totalPercentage, 57.9f, 1e-3f);
}

TEST_F(ProgressDisplayTest, TwoObjectsOneAtItsTargetShow90) {
    CountedWashable van = add("Van", 1000);
    add("Bin", 1000, 10.0f);
    useLevelObjective();
    rt.frames(3);
    // Van now has its 900 wanted texels and Bin none of its 100, which makes 900 / 1000. Averaging
    // the two objects' own percentages would give 50 instead.
    van.setDirty(100);
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(totalText->text.substr(0, totalText->text.find('\n')), "90%");
    EXPECT_EQ(completions, 0);
}

TEST_F(ProgressDisplayTest, NoTotalsYetShowZero) {
    add("Van", 0);  // never gets totals: the overall percentage is 0 / 0
    useLevelObjective();
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(totalText->text, "0%\n已清洗");
    EXPECT_EQ(totalBar->fillAmount(), 0.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(ProgressDisplayTest, RefreshesEveryHalfSecondPlusAFrame) {
    add("Van", 1000);
    useLevelObjective();
    ASSERT_TRUE(untilRefresh());
    for (int i = 0; i < 3; ++i) {
        totalText->text = "-";
        // 29 frames after the last refresh nothing may have changed; the next must then come
        // within three more. This bounds the interval on both sides, where untilRefresh alone
        // would also accept a display that refreshes every frame.
        rt.frames(kFramesPerRefresh - 2);
        EXPECT_EQ(totalText->text, "-") << "refreshed early, round " << i;
        ASSERT_TRUE(untilRefresh(3)) << "round " << i;
    }
}

TEST_F(ProgressDisplayTest, CompletionFiresOnceAtARefreshAndKeepsShowing100) {
    CountedWashable w = add("Van", 1000);
    useLevelObjective();
    rt.frames(3);
    w.setDirty(0);
    rt.frames(1);
    EXPECT_EQ(completions, 0);  // only a refresh reads the objective
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(completions, 1);
    // Each of these refreshes reads the finished objective again, so the count checked after the
    // loop shows that repeated readings do not fire OnComplete again.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(untilRefresh());
        EXPECT_EQ(totalText->text, "100%\n已清洗");
        EXPECT_EQ(totalBar->fillAmount(), 1.0f);
    }
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressDisplayTest, PauseStopsRefreshAndCompletionUntilPlayResumes) {
    CountedWashable w = add("Van", 1000);
    useLevelObjective();
    // Puts the pause a few frames after a refresh, far from the next one.
    ASSERT_TRUE(untilRefresh());
    rt.frames(3);
    rt->time().setTimeScale(0.0);
    rt.frames(1);  // a refresh already due may still happen in the first paused frame
    // Washed only after the first paused frame, so a late refresh in that frame could not have
    // completed the objective. The 600 frames that follow would hold about 19 refreshes if time
    // were running.
    w.setDirty(0);
    EXPECT_FALSE(untilRefresh(600));
    EXPECT_EQ(completions, 0);
    rt->time().setTimeScale(1.0);
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressDisplayTest, PanelOpensAtOnceAndShowsTheObjectAtTheNextRefresh) {
    CountedWashable w = add("Van", 64000);
    useLevelObjective();
    rt.frames(3);
    // The target is 90 % of 64000, or 57600 texels, and 44800 are washed: 44800 / 57600 = 0.7778.
    // The panel measures progress towards the target, not the 70 % share of all dirt washed off.
    w.setDirty(19200);  // the worked example: 77.78 % of the way to the target
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(objectName->text, "-");  // panel hidden: not refreshed

    // Called right after a refresh, so the name still reading "-" shows that opening the panel
    // does not write it.
    display->SetObjectToBeWashed(true, w.washable.get());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(objectName->text, "-");
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(objectName->text, "Van");
    EXPECT_EQ(doneText->text, "77% Done");
    EXPECT_NEAR(fill->fillAmount(), 0.7778f, 1e-4f);

    display->SetObjectToBeWashed(false, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(display->objectToBeWashed);
}

// One object aimed at, alone in the objective with a target of 100 %: the overall figure and
// the object's panel say the same number the same way.
TEST_F(ProgressDisplayTest, TheOverallFigureAndThePanelWriteTheSameNumberAlike) {
    CountedWashable w = add("Van", 1000, 100.0f);
    useLevelObjective();
    rt.frames(3);
    w.setDirty(421);  // 57.9 %
    display->SetObjectToBeWashed(true, w.washable.get());
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(totalText->text, "57%\n已清洗");
    EXPECT_EQ(doneText->text, "57% Done");
}

TEST_F(ProgressDisplayTest, InverseShowsWhatIsStillMissing) {
    // The figure shown is 100 minus the progress: the untouched Van reads 100 and Door, with 900
    // of its 900 wanted texels washed, reads 0. The word "Done" stays the same in both modes.
    display->m_Inverse = true;
    CountedWashable fresh = add("Van", 1000);
    CountedWashable done = add("Door", 1000);
    useLevelObjective();
    rt.frames(3);
    done.setDirty(100);  // at its target
    display->SetObjectToBeWashed(true, fresh.washable.get());
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(doneText->text, "100% Done");
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    // Switches objects without closing the panel in between; the new one appears at the next
    // refresh.
    display->SetObjectToBeWashed(true, done.washable.get());
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(doneText->text, "0% Done");
}

TEST_F(ProgressDisplayTest, PanelTextsOnlyWhereTheSettingsSayAndNothingWithoutAPanel) {
    display->m_UseText = false;
    display->m_UseImage = false;
    CountedWashable w = add("Van", 1000);
    useLevelObjective();
    doneText->text = "untouched";
    // An untouched Van would give an empty bar, so 0.25 can only remain if the bar is not written
    // at all.
    fill->setFillAmount(0.25f);
    display->SetObjectToBeWashed(true, w.washable.get());
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(objectName->text, "Van");
    EXPECT_EQ(doneText->text, "untouched");
    EXPECT_EQ(fill->fillAmount(), 0.25f);

    // Clears the stored object first, so the last check can only fail through the call made
    // without a panel.
    display->SetObjectToBeWashed(false, nullptr);
    display->ObjectsStatsPanel = nullptr;
    display->SetObjectToBeWashed(true, w.washable.get());
    EXPECT_FALSE(display->objectToBeWashed);  // not stored either
}

TEST_F(ProgressDisplayTest, WithoutObjectiveOnlyThePanelIsRefreshed) {
    CountedWashable w = add("Van", 1000);
    rt.frames(61);  // the display gives up looking for a level a second after start
    ASSERT_TRUE(display->isInitialized);
    EXPECT_EQ(display->MainObjective(), nullptr);
    display->SetObjectToBeWashed(true, w.washable.get());
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(objectName->text, "Van");
    EXPECT_EQ(totalText->text, "-");
}

TEST_F(ProgressDisplayTest, AnObjectiveWhoseLevelIsGoneIsNoLongerRead) {
    add("Van", 1000);
    useLevelObjective();
    rt->destroy(level->object());
    rt.frames(1);
    EXPECT_EQ(display->MainObjective(), nullptr);
    // With the level gone and the panel hidden there is nothing left to rewrite, so both markers
    // stay.
    EXPECT_FALSE(untilRefresh());
}

TEST_F(ProgressDisplayTest, NothingBeforeItIsInitialized) {
    add("Van", 1000);
    // No objective is set here. Tests that call useLevelObjective get their first refresh within
    // 32 frames, without waiting out this one-second search.
    EXPECT_FALSE(untilRefresh(59));  // still looking for the level
    EXPECT_FALSE(display->isInitialized);
}

// With the target shown: the panel's bar fills with the share washed off, the tick and its
// label stand at the target share, the text says how far along the object is.
class HonestBarTest : public ProgressDisplayTest {
  protected:
    HonestBarTest() {
        auto& tickObject = rt.scene().createObject("Tick");
        tick = tickObject.addComponent<engine::RectTransform>();
        tickImage = tickObject.addComponent<engine::Image>();
        auto& labelObject = rt.scene().createObject("TickLabel");
        labelRect = labelObject.addComponent<engine::RectTransform>();
        label = labelObject.addComponent<engine::Text>();
        display->m_ShowTarget = true;
        display->targetTick = engine::refTo(tick);
        display->targetTickImage = engine::refTo(tickImage);
        // Only the text is handed over, not labelRect: the display has to reach the RectTransform
        // on the label's object by itself.
        display->targetText = engine::refTo(label);
    }
    engine::RectTransform* tick = nullptr;
    engine::Image* tickImage = nullptr;
    engine::RectTransform* labelRect = nullptr;
    engine::Text* label = nullptr;
};

struct HonestCase {
    const char* name;
    float target;
    int dirtLeft;  // of 1000
    const char* text;
    // Expected share washed of all the dirt, 1 - dirtLeft / 1000, whatever the target is.
    float fill;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time next to the one HonestBarTest already has.
class HonestBarCases : public HonestBarTest, public ::testing::WithParamInterface<HonestCase> {};

TEST_P(HonestBarCases, TheBarShowsTheShareWashedAndTheTickTheTarget) {
    const HonestCase& c = GetParam();
    CountedWashable w = add("Van", 1000, c.target);
    useLevelObjective();
    rt.frames(3);
    w.setDirty(c.dirtLeft);
    display->SetObjectToBeWashed(true, w.washable.get());
    ASSERT_TRUE(untilRefresh());
    EXPECT_EQ(doneText->text, c.text);
    EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-4f);
    // Equal minimum and maximum anchors pin the tick to a single horizontal position: 0.9 for a
    // target of 90.
    EXPECT_NEAR(tick->anchorMin.x, c.target / 100.0f, 1e-6f);
    EXPECT_NEAR(tick->anchorMax.x, c.target / 100.0f, 1e-6f);
    EXPECT_NEAR(labelRect->anchorMin.x, c.target / 100.0f, 1e-6f);
    EXPECT_NEAR(labelRect->pivot.x, c.target / 100.0f, 1e-6f);
    EXPECT_EQ(label->text, "clean at " + std::to_string(static_cast<int>(c.target)) + " %");
}

INSTANTIATE_TEST_SUITE_P(
    Shares, HonestBarCases,
    ::testing::Values(
        HonestCase{"HalfWayAt90", 90.0f, 500, "50% washed", 0.5f},
        HonestCase{"ThreePointsShort", 90.0f, 130, "87% washed", 0.87f},
        HonestCase{"ThreeHalvesShort", 90.0f, 115, "88% washed, Almost clean", 0.885f},
        HonestCase{"HalfAPointShortOf50", 50.0f, 505, "49% washed, Almost clean", 0.495f},
        HonestCase{"FarFrom100", 100.0f, 421, "57% washed", 0.579f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HonestBarTest, WhenTheAimedObjectTurnsCleanTheTickFlashesAndThePanelSaysClean) {
    CountedWashable w = add("Van", 1000, 90.0f);
    useLevelObjective();
    rt.frames(3);
    w.setDirty(200);
    display->SetObjectToBeWashed(true, w.washable.get());
    // Besides checking the state before the flash, this leaves the next regular refresh about half
    // a second away, so the text seen two frames after the turn cannot come from it.
    ASSERT_TRUE(untilRefresh());
    EXPECT_FALSE(display->TickFlashing());
    EXPECT_EQ(tickImage->color, display->tickColor);

    w.setDirty(90);  // past the target: the washable turns clean in this frame
    rt.frames(2);
    ASSERT_TRUE(w.washable->isCleaned);
    EXPECT_TRUE(display->TickFlashing());
    EXPECT_EQ(doneText->text, "Clean");  // at once, not at the next refresh
    // The tick alternates between two colours, so no single frame is a fair check; both must turn
    // up within 30 frames.
    bool lit = false;
    bool dark = false;
    for (int i = 0; i < 30; ++i) {
        rt.frames(1);
        lit = lit || tickImage->color == display->tickFlashColor;
        dark = dark || tickImage->color == display->tickColor;
    }
    EXPECT_TRUE(lit && dark) << "the tick did not blink";
    // Runs the full flash length on top of the 30 frames already spent, then expects the resting
    // colour back.
    rt.frames(static_cast<std::int64_t>(Paint3D_AlphaChannelOutput::kFlashDuration * 60) + 2);
    EXPECT_FALSE(display->TickFlashing());
    EXPECT_EQ(tickImage->color, display->tickColor);

    // Aimed at again once clean: no flash.
    display->SetObjectToBeWashed(false, nullptr);
    rt.frames(1);
    // The object is clean before it is aimed at, so nothing turns clean under the aim, and that
    // change is what sets off a flash.
    display->SetObjectToBeWashed(true, w.washable.get());
    rt.frames(5);
    EXPECT_FALSE(display->TickFlashing());
}

}  // namespace
}  // namespace washing_test
