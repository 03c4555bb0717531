// A menu authored in a scene file: the tween components and PlayAnimationExtension by their
// class and field names, events bound in the file, and the motion they make once loaded.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/GameComponents.h"
#include "game/ui_motion/DoTweenImage.h"
#include "game/ui_motion/DoTweenPosition.h"
#include "game/ui_motion/DoTweenRotation.h"
#include "game/ui_motion/DoTweenScale.h"
#include "game/ui_motion/PlayAnimationExtension.h"
#include "tests/engine/core/TestRuntime.h"
#include "tween/TweenService.h"

namespace ui_motion_test {

// The game classes under test.
using namespace game;
namespace {

// Bindings and references name ids, which may belong to a component ("flagPlayer", "titleImage")
// or to an object ("banner"), and may point forward: "slide" names "flagPlayer", declared further
// down. On a common clock, "slide" waits 0.5 s and moves until 1.5 s, "fade" runs from 0 to 1 s,
// and "pulse" swings back and forth in 0.5 s legs without end. "spin" has WorkOnEnable off and
// waits for the button.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "canvas", "name": "Canvas", "components": [{"class": "Canvas"}], "children": [
      {"id": "title", "name": "Title", "components": [
        {"class": "RectTransform", "sizeDelta": [400, 80]},
        {"class": "Image", "id": "titleImage"},
        {"class": "DoTweenPosition", "id": "slide", "StartPos": [0, 300, 0],
         "EndPos": [0, 100, 0], "duration": 1, "delay": 0.5, "easeType": "OutBack",
         "OnTweenStart": [{"target": "flagPlayer", "call": "PlayClip", "arg": "Wave"}],
         "OnTweenEnd": [{"target": "banner", "call": "SetActive", "arg": true}]},
        {"class": "DoTweenImage", "id": "fade", "TargetImg": "titleImage",
         "StartValue": [1, 1, 1, 0], "EndValue": "#FF0000FF", "duration": 1,
         "animBehave": {"linear": [0, 0, 1, 1]}}]},
      {"id": "play", "name": "PlayButton", "components": [
        {"class": "RectTransform", "sizeDelta": [200, 60]},
        {"class": "Image"},
        {"class": "Button", "onClick": [{"target": "spin", "call": "ExecuteTween"},
                                        {"target": "flagPlayer", "call": "Stop"}]},
        {"class": "DoTweenScale", "id": "pulse", "SetLoops": true, "loopCount": -1,
         "loopType": "Yoyo", "StartValue": [1, 1, 1], "EndValue": [1.2, 1.2, 1],
         "duration": 0.5, "CustomEase": true, "animBehave": {"easeInOut": [0, 0, 1, 1]}},
        {"class": "DoTweenRotation", "id": "spin", "WorkOnEnable": false, "Local": false,
         "StartValue": {"quat": [0, 0, 0, 1]}, "EndValue": [0, 0, 45], "duration": 1,
         "SetLoops": true, "loopCount": 2, "loopType": "Incremental"}]},
      {"id": "banner", "name": "Banner", "active": false,
       "components": [{"class": "RectTransform"}]}]},
    {"id": "flag", "name": "Flag", "components": [
      {"class": "LegacyAnimation", "playAutomatically": false, "clip": "Idle", "clips": [
        {"name": "Idle", "length": 1, "curves": [{"position": {"y": {"keys": [[0, 0], [1, 1]]}}}]},
        {"name": "Wave", "length": 1, "wrapMode": "Loop",
         "curves": [{"position": {"x": {"keys": [[0, 0], [1, 1]]}}}]}]},
      {"class": "PlayAnimationExtension", "id": "flagPlayer"}]}
  ]
})";

// Writes the scene to a temporary folder and loads it through the runtime, so each test starts one
// frame into a menu that came from a real file.
class UiMotionSceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The file names components by class, so the game's classes have to be in the registry
        // before the scene is loaded.
        game::registerGameComponents(engine::ComponentRegistry::global());
        // The stream is a temporary: it closes at the end of this statement, which puts the whole
        // text on disk before the runtime reads it.
        std::ofstream(folder / "Menu.json") << kScene;
        engine::RuntimeConfig config;
        config.contentFolder = folder.path();
        // "Empty" is built by code and has nothing in it. It gives a test somewhere to go when it
        // leaves the menu.
        config.buildList = {engine::SceneEntry{"Empty", {}, [](engine::Scene&) {}},
                            engine::SceneEntry{"Menu", "Menu.json", {}}};
        rt = std::make_unique<engine::test::TestRuntime>(std::move(config));
        // An eighth of a second is exact in binary, so frame counts add up without rounding: the
        // 0.5 s delay is four frames and a 1 s tween is eight.
        rt->driver().setFrameTime(0.125);
        rt->rt().app().setScreenSize(800, 600);
        ASSERT_TRUE(rt->rt().loadScene("Menu"));
        // The loaded scene is checked after a frame has run. If another scene is current by then,
        // the message carries the loader's own error.
        rt->frames(1);
        ASSERT_EQ(rt->scene().name(), "Menu") << rt->rt().lastSceneError();
    }

    // Gives null both for a missing object and for a missing component, so a test can assert on
    // the pointer before using it.
    template <class T>
    T* find(const char* object) {
        engine::SceneObject* o = rt->scene().find(object);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Declared before the runtime, and so destroyed after it: the folder outlives everything that
    // may read from it.
    engine::test::TempFolder folder{"ui-motion-scene"};
    std::unique_ptr<engine::test::TestRuntime> rt;
};

TEST_F(UiMotionSceneFileTest, FieldsLoadByTheirNames) {
    auto* slide = find<DoTweenPosition>("Canvas/Title");
    ASSERT_NE(slide, nullptr);
    // The file sets neither WorkOnEnable nor Local for "slide", so these two check the defaults.
    // "spin" below overrides both.
    EXPECT_TRUE(slide->WorkOnEnable);
    EXPECT_TRUE(slide->Local);
    EXPECT_EQ(slide->easeType, tween::Ease::OutBack);
    EXPECT_FLOAT_EQ(slide->delay, 0.5f);
    EXPECT_EQ(slide->EndPos, (engine::Vec3{0, 100, 0}));
    EXPECT_EQ(slide->OnTweenEnd.bindings().size(), 1u);

    auto* pulse = find<DoTweenScale>("Canvas/PlayButton");
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->loopType, tween::LoopType::Yoyo);
    EXPECT_EQ(pulse->loopCount, -1);
    EXPECT_TRUE(pulse->CustomEase);

    auto* spin = find<DoTweenRotation>("Canvas/PlayButton");
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->Local);
    // Authored as Euler angles in degrees but held as a quaternion. A turn of 45 degrees about z
    // has z = sin(22.5 degrees), about 0.383.
    EXPECT_NEAR(spin->EndValue.z, std::sin(glm::radians(22.5f)), 1e-5f);

    auto* fade = find<DoTweenImage>("Canvas/Title");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->TargetImg.get(), find<engine::Image>("Canvas/Title"));
    // The hex string "#FF0000FF" is read as red, green, blue and alpha, each byte scaled to 0..1.
    EXPECT_EQ(fade->EndValue, (engine::Color{1, 0, 0, 1}));

    auto* player = find<PlayAnimationExtension>("Flag");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->anim.get(), find<engine::LegacyAnimation>("Flag"))
        << "an empty anim takes the object's own";
}

TEST_F(UiMotionSceneFileTest, TheMenuMovesAsAuthored) {
    auto* titleRect = find<engine::RectTransform>("Canvas/Title");
    auto* titleImage = find<engine::Image>("Canvas/Title");
    auto* animation = find<engine::LegacyAnimation>("Flag");
    // The banner starts inactive, and the lookup by path still has to return it, since the pointer
    // is used below without a check.
    engine::SceneObject* banner = rt->scene().find("Canvas/Banner");
    engine::SceneObject* button = rt->scene().find("Canvas/PlayButton");

    // "slide" is still in its delay, yet StartPos is already applied, so the title does not show
    // at another place while it waits.
    EXPECT_NEAR(titleRect->localPosition().y, 300.0f, 1e-3f) << "at the start at once";
    EXPECT_FALSE(animation->isPlaying());
    rt->frames(4);  // the delay
    EXPECT_TRUE(animation->isPlaying("Wave")) << "OnTweenStart played the clip";
    // "fade" has no delay and is halfway after 0.5 s: alpha has risen from 0 to 0.5 while green
    // has fallen from 1 to 0.5.
    EXPECT_NEAR(titleImage->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(titleImage->color.g, 0.5f, 1e-4f);
    // One second in, "slide" is halfway through its own second. With the usual OutBack constant of
    // 1.70158 the eased value there is about 1.09, so y is near 300 - 200 * 1.09 = 82, below the
    // end value of 100.
    rt->frames(4);
    EXPECT_LT(titleRect->localPosition().y, 100.0f) << "OutBack swings past the end";
    EXPECT_FALSE(banner->activeSelf());
    // Now 1.5 s have passed, the delay plus the duration. The overshoot has settled on EndPos and
    // the end event has fired.
    rt->frames(4);
    EXPECT_NEAR(titleRect->localPosition().y, 100.0f, 1e-3f);
    EXPECT_TRUE(banner->activeSelf()) << "OnTweenEnd showed the banner";
    EXPECT_EQ(titleImage->color, (engine::Color{1, 0, 0, 1}));

    // The play button pulses and, when pressed, spins twice by 45 degrees.
    EXPECT_GT(button->transform().localScale().x, 1.0f);
    // One press runs both onClick bindings: it starts "spin", which has been idle until now, and
    // stops the flag's looping clip.
    EXPECT_TRUE(engine::UiEvents::of(rt->rt()).press(*button));
    // Two loops of eight frames, and one frame to spare. Incremental loops add up: the first ends
    // at 45 degrees and the second carries on from there to 90.
    rt->frames(17);
    EXPECT_FALSE(animation->isPlaying()) << "the button stopped the flag";
    EXPECT_NEAR(button->transform().eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_TRUE(tween::TweenService::of(rt->rt()).isTweening(*button)) << "the pulse is endless";

    // Leaving the scene ends every tween on it quietly.
    rt->rt().loadScene("Empty");
    // These frames let the scene change go through. The endless pulse would never finish by
    // itself, so a count of zero shows that the change ended it.
    rt->frames(2);
    EXPECT_EQ(tween::TweenService::of(rt->rt()).activeCount(), 0u);
}

}  // namespace
}  // namespace ui_motion_test
