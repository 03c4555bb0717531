/*
 * Drives the dirt preview frame by frame over two washables and checks when it runs, what it does
 * to their emission colour and keywords, and which objects it leaves alone. A preview starts by a
 * direct call, by the Tab key or by the automatic timer, and isWorking tells whether one is
 * running. Timings are counted in frames of 1/60 s with checks a few frames either side of a
 * boundary, so a changed frame step or duration means recounting them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/render/ShaderProperty.h"
#include "game/washing/Paint3D_PreviewRemainingAlpha.h"
#include "tests/game/washing/WashableRig.h"

namespace washing_test {

// The game classes under test.
using namespace game;
namespace {

// Two washables with materials of their own, and the preview over them.
class PreviewTest : public ::testing::Test {
  protected:
    PreviewTest() {
        for (const char* name : {"Van", "Door"}) {
            CountedWashable w = makeCountedWashable(rt, name, 1000);
            w.object->addComponent<engine::MeshRenderer>()->setSharedMaterial(
                std::make_shared<engine::Material>());
            // A non-zero start colour lets the tests tell a glow put back to startEmission from
            // one merely set to zero.
            w.washable->startEmission = {0.1f, 0.0f, 0.0f, 0.0f};
            washables.push_back(w);
        }
        preview = rt.scene().createObject("Preview").addComponent<Paint3D_PreviewRemainingAlpha>();
        std::vector<Ref<Paint3D_ObjectToBeWashed>> objects;
        for (const CountedWashable& w : washables)
            objects.push_back(w.washable);
        preview->m_WashingObjects = objects;
    }

    engine::Material& material(std::size_t i) {
        return *washables.at(i).washable->ObjectMaterial();
    }
    engine::Color glow(std::size_t i) { return material(i).getColor(emission); }
    bool keywordsOn(std::size_t i) {
        return material(i).isKeywordEnabled("EMISSION") &&
               material(i).isKeywordEnabled("DIRT_EMISSION");
    }
    // Not the opposite of keywordsOn: a material with just one of the two keywords on satisfies
    // neither, which is why some tests check the keywords singly.
    bool keywordsOff(std::size_t i) {
        return !material(i).isKeywordEnabled("EMISSION") &&
               !material(i).isKeywordEnabled("DIRT_EMISSION");
    }
    // Runs frames and counts the previews that started in them.
    int previewsStartedIn(std::int64_t frames) {
        // Counts changes of isWorking from false to true, sampled after each frame. A preview
        // already running at the call is not counted, and one that ended and restarted within a
        // single frame would be missed.
        int started = 0;
        bool was = preview->isWorking;
        for (std::int64_t i = 0; i < frames; ++i) {
            rt.frames(1);
            started += preview->isWorking && !was ? 1 : 0;
            was = preview->isWorking;
        }
        return started;
    }

    TestRuntime rt;
    std::vector<CountedWashable> washables;
    Paint3D_PreviewRemainingAlpha* preview = nullptr;
    const int emission = engine::ShaderProperty::toId("_EmissionColor");
};

TEST_F(PreviewTest, PlayerActivationPreviewWaitsThenRisesAndFallsASecondEach) {
    rt.frames(1);
    preview->Preview(1.0f, 1.0f);
    EXPECT_TRUE(preview->isWorking);
    // 55 frames lie just inside the 60-frame wait and the next check, at 65, just past it.
    rt.frames(55);
    EXPECT_TRUE(keywordsOff(0));  // still waiting
    rt.frames(10);
    EXPECT_TRUE(keywordsOn(0));
    EXPECT_TRUE(keywordsOn(1));
    rt.frames(55);  // about the peak, 2 s in
    EXPECT_NEAR(glow(0).g, 0.88f, 0.05f);
    EXPECT_NEAR(glow(0).r, 1.0f, 0.05f);
    rt.frames(55);
    EXPECT_TRUE(preview->isWorking);
    rt.frames(10);  // 3 s in: over
    EXPECT_FALSE(preview->isWorking);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(keywordsOff(i));
        EXPECT_EQ(glow(i), washables[i].washable->startEmission);
    }
}

TEST_F(PreviewTest, TabDuringAPreviewDoesNothingAndAfterwardsStartsAShortOne) {
    rt.frames(1);
    preview->Preview(1.0f, 0.0f);
    rt.frames(30);
    rt.input().tap(engine::KeyCode::Tab);
    // 130 frames after the start, ten past the end of the preview. A queued tap would have started
    // a 60-frame preview at about frame 120, and isWorking would still be true here.
    rt.frames(100);  // the long preview ends after 2 s; the tap was dropped, not queued
    EXPECT_FALSE(preview->isWorking);

    rt.input().tap(engine::KeyCode::Tab);
    rt.frames(1);
    EXPECT_TRUE(preview->isWorking);
    rt.frames(58);
    EXPECT_TRUE(preview->isWorking);
    rt.frames(4);  // 0.5 s up, 0.5 s down
    EXPECT_FALSE(preview->isWorking);
    EXPECT_TRUE(keywordsOff(0));
}

TEST_F(PreviewTest, WithoutAutoNothingStartsAndTheTimerStays) {
    EXPECT_EQ(previewsStartedIn(60 * 12), 0);
    EXPECT_EQ(preview->autoTimer, 0.0f);
}

TEST_F(PreviewTest, AutoPreviewStartsAboutEveryDelayCountedFromStart) {
    preview->previewAuto = true;
    EXPECT_EQ(previewsStartedIn(60 * 5), 0);
    EXPECT_EQ(previewsStartedIn(5), 1);  // just after 5 s
    // Runs up to frame 600. Were the delay counted from the end of the previous preview, the start
    // expected in the next five frames would come later.
    EXPECT_EQ(previewsStartedIn(60 * 5 - 5), 0);
    EXPECT_EQ(previewsStartedIn(5), 1);  // 5 s after the previous start, not its end
    EXPECT_EQ(previewsStartedIn(60 * 10), 2);
}

TEST_F(PreviewTest, WashedObjectsNeverGlowAndKeepTheirKeywords) {
    Paint3D_ObjectToBeWashed& washed = *washables[1].washable;
    washed.isCleaned = true;
    material(1).enableKeyword("EMISSION");
    // Differs from startEmission, so both a glow and a reset at the end of the preview would show
    // up as a changed colour.
    material(1).setColor(emission, {0.3f, 0.3f, 0.3f, 1.0f});
    rt.frames(1);
    preview->Preview(0.5f);
    rt.frames(20);
    EXPECT_TRUE(keywordsOn(0));
    EXPECT_TRUE(material(1).isKeywordEnabled("EMISSION"));
    EXPECT_FALSE(material(1).isKeywordEnabled("DIRT_EMISSION"));
    EXPECT_EQ(glow(1), (engine::Color{0.3f, 0.3f, 0.3f, 1.0f}));
    rt.frames(60);
    EXPECT_FALSE(preview->isWorking);
    EXPECT_TRUE(material(1).isKeywordEnabled("EMISSION"));
}

TEST_F(PreviewTest, AnObjectWashedDuringAPreviewIsLeftAlone) {
    rt.frames(1);
    preview->Preview(0.5f);
    rt.frames(10);
    washables[0].washable->isCleaned = true;
    const engine::Color held = glow(0);
    // 70 frames in all, past the preview's 60: the colour is neither faded further nor put back to
    // startEmission at the end.
    rt.frames(60);
    EXPECT_EQ(glow(0), held);
    EXPECT_TRUE(keywordsOn(0));  // its own shine sets them from now on
    EXPECT_TRUE(keywordsOff(1));
}

TEST_F(PreviewTest, PauseHoldsAPreviewUntilPlayResumes) {
    rt.frames(1);
    preview->Preview(0.5f);
    rt.frames(10);
    rt->time().setTimeScale(0.0);
    rt.frames(1);
    // Read after one frame at time scale 0, so anything that frame still changed is already
    // included.
    const engine::Color held = glow(0);
    rt.frames(600);
    EXPECT_TRUE(preview->isWorking);
    EXPECT_EQ(glow(0), held);
    rt->time().setTimeScale(1.0);
    rt.frames(60);
    EXPECT_FALSE(preview->isWorking);
    EXPECT_TRUE(keywordsOff(0));
}

TEST_F(PreviewTest, WithoutObjectsAPreviewIsNotStarted) {
    preview->m_WashingObjects.reset();
    preview->Preview(0.5f);
    EXPECT_FALSE(preview->isWorking);
    EXPECT_EQ(preview->routineCount(), 0u);
}

TEST_F(PreviewTest, AnObjectGoneBeforeThePreviewIsSkipped) {
    rt->destroy(*washables[0].object);
    rt.frames(1);
    preview->Preview(0.5f);
    rt.frames(70);
    EXPECT_FALSE(preview->isWorking);
    EXPECT_TRUE(keywordsOff(1));
}

}  // namespace
}  // namespace washing_test
