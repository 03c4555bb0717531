// PlayAnimationExtension only forwards to the animation player on its object.

#include <gtest/gtest.h>

#include "engine/anim/LegacyAnimation.h"
#include "game/ui_motion/PlayAnimationExtension.h"
#include "tests/engine/core/TestRuntime.h"

namespace ui_motion_test {

// The game classes under test.
using namespace game;
namespace {

// Looping clips do not run out by themselves, so when isPlaying turns false in the test below, a
// stop caused it.
engine::AnimationClip clip(const char* name) {
    engine::AnimationClip c;
    c.name = name;
    c.length = 1.0f;
    c.wrapMode = engine::ClipWrapMode::Loop;
    return c;
}

TEST(PlayAnimationExtensionTest, ForwardsPlayAndStopToTheAnimationPlayer) {
    engine::test::TestRuntime rt;
    engine::SceneObject& o = rt.scene().createObject("Flag");
    auto* extension = o.addComponent<PlayAnimationExtension>();
    auto* animation = o.getComponent<engine::LegacyAnimation>();
    ASSERT_NE(animation, nullptr) << "required, so added with it";
    EXPECT_EQ(extension->anim.get(), animation);
    // With automatic play off, the first Play() below is what starts "Idle".
    animation->playAutomatically = false;
    animation->clips = {clip("Idle"), clip("Wave")};
    // The player's default clip, which Play() without a name starts.
    animation->clip = "Idle";

    extension->Play();
    EXPECT_TRUE(animation->isPlaying("Idle"));
    extension->Play("Wave");
    EXPECT_TRUE(animation->isPlaying("Wave"));
    extension->Play("Nope");
    EXPECT_TRUE(animation->isPlaying("Wave")) << "an unknown clip changes nothing";
    extension->Stop("Idle");
    EXPECT_TRUE(animation->isPlaying("Wave")) << "only the named clip is stopped";
    extension->Stop("Wave");
    EXPECT_FALSE(animation->isPlaying());
    extension->Play("Idle");
    extension->Stop();
    EXPECT_FALSE(animation->isPlaying());

    // The same operations reached by name, the form that event bindings in a scene file use.
    // "PlayClip" takes the clip name as a string, and "Stop" without an argument stops whatever
    // plays.
    EXPECT_TRUE(extension->call("PlayClip", std::string("Wave")));
    EXPECT_TRUE(animation->isPlaying("Wave"));
    EXPECT_TRUE(extension->call("Stop"));
    EXPECT_FALSE(animation->isPlaying());

    // Without a player (it was removed) the calls do nothing.
    rt->destroy(*animation);
    // A frame passes so that the calls below run with the player gone. They have no expectations
    // after them: returning without a crash is the result.
    rt.frames(1);
    extension->Play();
    extension->Stop("Wave");
}

}  // namespace
}  // namespace ui_motion_test
