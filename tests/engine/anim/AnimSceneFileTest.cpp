/*
 * Loads a small JSON scene through the runtime and checks that the animation components written in
 * it are built, bound and played. The fixture registers the component classes, writes the scene
 * into a temporary folder, lists it in the build list, loads it and steps one frame, and it has to
 * do so in that order. The tests then step further frames and compare object transforms and
 * component state with values worked out from the curves in the scene text. One test goes the
 * other way and encodes a loaded component's fields back to JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/SequencePlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

// An intro that flies the camera and shows the HUD when it ends, and a door that opens by
// itself: both components as a level would write them.
constexpr const char* kIntroScene = R"({
  "objects": [
    {"id": "cam", "name": "Camera", "position": [3, 1, 0]},
    {"id": "hud", "name": "Hud", "active": false},
    {"id": "intro", "name": "Intro", "components": [
      {"class": "SequencePlayer", "duration": 1, "playOnAwake": true,
       "tracks": [{"target": "cam",
                   "position": {"z": {"linear": [0, -10, 1, -2]}},
                   "rotation": {"y": {"easeInOut": [0, 0, 1, 90]}}}],
       "stopped": [{"target": "hud", "call": "SetActive", "arg": true}]}]},
    {"id": "door", "name": "Door", "components": [
      {"class": "LegacyAnimation", "clip": "Open",
       "clips": [{"name": "Open", "length": 0.5, "wrapMode": "ClampForever",
                  "curves": [{"path": "Lid",
                              "rotation": {"x": {"linear": [0, 0, 0.5, 60]}}}]}]}],
     "children": [{"id": "lid", "name": "Lid"}]}
  ]
})";

class AnimSceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene text names its components by class, so these classes have to be in the global
        // registry before the load.
        registerAnimComponents(ComponentRegistry::global());
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the runtime reads it.
        std::ofstream(folder_ / "Intro.json") << kIntroScene;
        RuntimeConfig config;
        config.contentFolder = folder_.path();
        config.buildList = {SceneEntry{"Intro", "Intro.json", {}}};
        rt_ = std::make_unique<TestRuntime>(std::move(config));
        ASSERT_TRUE(rt()->loadScene("Intro"));
        // The new scene is checked only after a frame has run. That frame also counts as playing
        // time: the tests below start 1/60 s into the intro.
        rt().frames(1);
        ASSERT_EQ(rt()->activeScene().name(), "Intro") << rt()->lastSceneError();
    }

    TestRuntime& rt() { return *rt_; }
    // The path must name an object in the loaded scene, because the pointer from find is
    // dereferenced directly. Inactive objects such as Hud are looked up this way too.
    SceneObject& object(const char* path) { return *rt().scene().find(path); }

  private:
    TempFolder folder_{"anim-scene"};  // declared before the runtime: outlives it
    std::unique_ptr<TestRuntime> rt_;
};

TEST_F(AnimSceneFileTest, IntroFliesTheCameraThenRaisesStoppedFromTheFile) {
    auto* intro = object("Intro").getComponent<SequencePlayer>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->state(), SequenceState::Playing);
    ASSERT_EQ(intro->tracks.size(), 1u);
    EXPECT_EQ(intro->tracks[0].target.get(), &object("Camera"));

    // With the frame from SetUp this makes 30 frames. Halfway through, z is -10 + 8 × 0.5 = -6,
    // and the ease, symmetric about its middle, is at 90 / 2 = 45 degrees.
    rt().frames(29);  // 0.5 s
    const Transform& camera = object("Camera").transform();
    EXPECT_NEAR(camera.localPosition().z, -6.0f, 1e-3f);
    EXPECT_NEAR(camera.localEulerAngles().y, 45.0f, 1e-2f);
    EXPECT_FALSE(object("Hud").activeSelf());

    // Now 70 frames, about 1.17 s, have passed, which is beyond the duration of 1 s. The camera
    // keeps its final pose, and x stays at the scene's 3 because the track has no x curve.
    rt().frames(40);
    EXPECT_EQ(intro->state(), SequenceState::Stopped);
    EXPECT_NEAR(camera.localPosition().z, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.localPosition().x, 3.0f);
    EXPECT_TRUE(object("Hud").activeSelf());
}

TEST_F(AnimSceneFileTest, DoorPlaysItsDefaultClipOnItsChild) {
    auto* door = object("Door").getComponent<LegacyAnimation>();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->isPlaying("Open"));
    rt().frames(60);
    EXPECT_TRUE(door->isPlaying("Open"));  // ClampForever holds the last frame
    const Quat lid = object("Door/Lid").transform().localRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(lid, quatFromEulerDegrees({60, 0, 0}))), 1.0f, 1e-5f);
}

TEST_F(AnimSceneFileTest, FieldsWriteBackInTheFormTheyAreRead) {
    auto* intro = object("Intro").getComponent<SequencePlayer>();
    const Json fields = intro->type().encodeFields(*intro);
    EXPECT_EQ(fields["extrapolation"], "None");
    // The scene gave this curve in the short linear form, but it is written as its two keys, with
    // the wrap mode spelled out. An axis without a curve is written as null.
    const Json& z = fields["tracks"][0]["position"]["z"];
    EXPECT_EQ(z["keys"].size(), 2u);
    EXPECT_EQ(z["postWrap"], "Clamp");
    EXPECT_TRUE(fields["tracks"][0]["position"]["x"].is_null());
}

}  // namespace
}  // namespace engine::test
