/*
 * Checks how the runtime swaps scenes. A load is only a request and the swap happens while a later
 * frame runs, so the tests ask for a load, step frames and then read the active scene. Probe
 * components write create and destroy entries under their label to a journal, which shows what was
 * built and torn down, and in what order. The fixture supplies a runtime with three scenes; the
 * failing-build test sets up its own.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "RuntimeTestAccess.h"
#include "TestRuntime.h"
#include "engine/services/LogCapture.h"

namespace engine::test {
namespace {

// Three code-built scenes, each with one probe labelled after its scene.
RuntimeConfig threeScenes() {
    RuntimeConfig config;
    for (const char* name : {"First", "Second", "Third"}) {
        // The lambda copies the pointer to a string literal, so it stays valid after the loop
        // ends. Creation is journalled under the scene's name although the label is set after
        // addComponent, so a probe comes to life only once this callback has finished.
        config.buildList.push_back(SceneEntry{
            name, {}, [name](Scene& s) {
                s.createObject(std::string(name) + "Object").addComponent<Probe>()->label = name;
            }});
    }
    return config;
}

class SceneSwitchTest : public ::testing::Test {
  protected:
    // rt is built before this body runs, so entries left by start-up are dropped along with older
    // ones.
    SceneSwitchTest() : rt(threeScenes()) { journal().clear(); }
    TestRuntime rt;
};

TEST_F(SceneSwitchTest, ALoadTakesEffectAtTheNextFrameAndEmptiesHandlesIntoTheOldScene) {
    rt->loadScene("First");
    EXPECT_EQ(rt->activeScene().name(), "Untitled");
    rt.frames(1);
    ASSERT_EQ(rt->activeScene().name(), "First");
    EXPECT_EQ(rt->activeScene().buildIndex(), 0);
    Ref<SceneObject> old = rt->findObject("FirstObject")->ref();
    Ref<Probe> oldProbe = refTo(rt->findObjectOfType<Probe>());

    // Indices follow the build list from 0, so 2 is "Third".
    rt->loadScene(2);
    rt.frames(1);
    EXPECT_EQ(rt->activeScene().name(), "Third");
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldProbe);
    EXPECT_EQ(journal().of("destroy"), Labels{"First"});
    EXPECT_EQ(journal().of("create"), (Labels{"First", "Third"}));
}

TEST_F(SceneSwitchTest, ObjectsKeptAcrossLoadsSurviveAndReloadRebuildsTheScene) {
    auto& keeper = rt.scene().createObject("Keeper");
    keeper.addComponent<Probe>()->label = "keeper";
    rt->keepAcrossLoads(keeper);
    Ref<SceneObject> keeperRef = keeper.ref();

    rt->loadScene("Second");
    rt.frames(1);
    rt->reloadActiveScene();
    rt.frames(1);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(&keeperRef->scene(), &rt->persistentScene());
    // The keeper was created before its label was set.
    EXPECT_EQ(journal().of("create"), (Labels{"probe", "Second", "Second"}));
    // Only the reload destroys a probe, the first Second; the keeper lives on, which leaves two
    // probes below.
    EXPECT_EQ(journal().of("destroy"), Labels{"Second"});
    EXPECT_EQ(rt->findObjectsOfType<Probe>().size(), 2u);
}

TEST_F(SceneSwitchTest, UnknownScenesAreRefusedAndTheCurrentSceneStays) {
    LogCapture log;
    EXPECT_FALSE(rt->loadScene("Nowhere"));
    EXPECT_FALSE(rt->loadScene(7));
    EXPECT_EQ(rt->loadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.contains("scene 'Nowhere' is not in the build list"));
    // Without this frame a wrongly queued load would go unnoticed, since swaps wait for the next
    // frame.
    rt.frames(1);
    EXPECT_EQ(rt->activeScene().name(), "Untitled");
}

TEST_F(SceneSwitchTest, HeldBackgroundLoadActivatesWhenAllowedAndLoadedWhicheverIsLater) {
    rt->loadScene("First");
    rt.frames(1);
    RuntimeTestAccess::setSimulatedLoadSeconds(rt.rt(), 0.5);
    auto op = rt->loadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    op->setAllowSceneActivation(false);

    // Loading takes 30 frames of 1/60 s: 10 frames fall short of it, and 35 in total are past it.
    rt.frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);  // still loading
    rt.frames(25);                          // past 0.5 s of real time
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);  // loaded, held
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(rt->activeScene().name(), "First");
    EXPECT_TRUE(journal().of("create") == Labels{"First"});  // nothing of Second runs yet

    op->setAllowSceneActivation(true);
    rt.frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(rt->activeScene().name(), "Second");
}

TEST_F(SceneSwitchTest, BackgroundLoadWithActivationAllowedWaitsForTheLoad) {
    RuntimeTestAccess::setSimulatedLoadSeconds(rt.rt(), 1.0);
    rt->time().setTimeScale(0.0);  // loading counts real time
    auto op = rt->loadSceneAsync("Third");
    // 59 frames are 0.98 s and 61 are 1.02 s, so rounding around frame 60 cannot decide the
    // result.
    rt.frames(59);
    EXPECT_FALSE(op->isDone());
    rt.frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(rt->activeScene().name(), "Third");
}

TEST_F(SceneSwitchTest, ASceneThatFailsToBuildKeepsTheCurrentOne) {
    RuntimeConfig config;
    config.buildList.push_back(SceneEntry{"Good", {}, [](Scene& s) { s.createObject("G"); }});
    config.buildList.push_back(SceneEntry{"Bad", {}, [](Scene& s) {
                                              s.createObject("half").addComponent<Probe>()->label =
                                                  "half";
                                              throw std::runtime_error("no such mesh");
                                          }});
    TestRuntime rt2(std::move(config));
    LogCapture log;
    rt2->loadScene("Good");
    rt2.frames(1);
    rt2->loadScene("Bad");
    rt2.frames(1);
    EXPECT_EQ(rt2->activeScene().name(), "Good");
    EXPECT_EQ(rt2->lastSceneError(), "scene 'Bad' failed to load: no such mesh");
    // Good has no probe, so an entry here could only come from "half".
    EXPECT_TRUE(journal().of("create").empty());  // the half-built object never came to life
}

}  // namespace
}  // namespace engine::test
