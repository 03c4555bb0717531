/*
 * Checks the component that plays named clips on an object and its descendants. Two small clip
 * builders supply the motion: one slides the object itself, the other scales a grandchild found by
 * path. The fixture builds a door, lid and handle hierarchy and gives the door both clips. Each
 * test then starts or stops clips, steps frames of 1/60 s and compares poses, playing state and
 * clip time. The cases cover wrap modes, time scale, switching clips, automatic play and paths
 * that match no child.
 */
#include <gtest/gtest.h>

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Runtime.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace engine::test {
namespace {

// x of the object goes 0 -> 1 over one second.
AnimationClip slide(ClipWrapMode mode = ClipWrapMode::Once) {
    AnimationClip clip;
    clip.name = "Slide";
    clip.length = 1.0f;
    clip.wrapMode = mode;
    // No path is set, so the curve acts on the object that holds the component.
    ClipBinding self;
    self.position.x = AnimationCurve::linear(0, 0, 1, 1);
    clip.curves.push_back(self);
    return clip;
}

// The lid's handle grows from 1 to 3 in height over half a second; no length given.
AnimationClip grow() {
    // With the length left out, the clip's duration comes from its last key, at 0.5 s.
    AnimationClip clip;
    clip.name = "Grow";
    ClipBinding handle;
    handle.path = "Lid/Handle";
    handle.scale.y = AnimationCurve::linear(0, 1, 0.5f, 3);
    clip.curves.push_back(handle);
    return clip;
}

class LegacyAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This builds Door/Lid/Handle, the chain that the path Lid/Handle is resolved against,
        // starting below the door.
        lid.transform().setParent(&door.transform());
        handle.transform().setParent(&lid.transform());
        // The values 2 and 5 on the axes without curves let a test see whether playing a clip
        // disturbs them.
        door.transform().setLocalPosition({0, 2, 5});
        animation->clips = {slide(), grow()};
    }

    float doorX() const { return door.transform().localPosition().x; }

    // Members are initialised in the order they are declared: the runtime must come first because
    // the objects are created in its scene, and the door must come before the component added to
    // it.
    TestRuntime rt;
    SceneObject& door = rt.scene().createObject("Door");
    SceneObject& lid = rt.scene().createObject("Lid");
    SceneObject& handle = rt.scene().createObject("Handle");
    LegacyAnimation* animation = door.addComponent<LegacyAnimation>();
};

TEST_F(LegacyAnimationTest, PlaysANamedClipInGameTimeAndStopsAtTheEndOfAOnceClip) {
    ASSERT_TRUE(animation->play("Slide"));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(animation->isPlaying("Slide"));
    EXPECT_FALSE(animation->isPlaying("Grow"));
    rt.frames(30);
    EXPECT_NEAR(doorX(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(door.transform().localPosition().z, 5.0f);  // not animated

    // At time scale 0 the next 30 frames advance no game time, so the door must stay where it is.
    rt->time().setTimeScale(0.0);
    rt.frames(30);
    EXPECT_NEAR(doorX(), 0.5f, 1e-4f);
    rt->time().setTimeScale(1.0);

    // The frozen frames do not count, so the clip has had 70 frames, about 1.17 s, and is past its
    // length of 1 s.
    rt.frames(40);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(doorX(), 1.0f);  // left on the last frame
}

// The expected playing state is listed beside the pose because the pose alone cannot tell Once
// from ClampForever: both leave the door at 1.
struct WrapCase {
    ClipWrapMode mode;
    float x;  // after 1.25 s
    bool playing;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << enumName(c.mode) << ": door at x " << c.x << (c.playing ? ", playing" : ", stopped");
}

class LegacyAnimationWrap : public LegacyAnimationTest,
                            public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LegacyAnimationWrap, WrapModeDecidesThePoseAfterTheEnd) {
    // SetUp has already filled the list with a Once clip of the same name, so the list is replaced
    // before playing.
    animation->clips = {slide(GetParam().mode)};
    ASSERT_TRUE(animation->play("Slide"));
    // 75 frames are 1.25 s of a one-second clip. Loop is 0.25 into its second pass, and PingPong
    // is on its way back at 2 - 1.25 = 0.75.
    rt.frames(75);
    EXPECT_NEAR(doorX(), GetParam().x, 1e-4f);
    EXPECT_EQ(animation->isPlaying(), GetParam().playing);
}

INSTANTIATE_TEST_SUITE_P(Modes, LegacyAnimationWrap,
                         ::testing::Values(WrapCase{ClipWrapMode::Once, 1.0f, false},
                                           WrapCase{ClipWrapMode::Loop, 0.25f, true},
                                           WrapCase{ClipWrapMode::PingPong, 0.75f, true},
                                           WrapCase{ClipWrapMode::ClampForever, 1.0f, true}),
                         NameFromField<&WrapCase::mode>{});

TEST_F(LegacyAnimationTest, CurvesByPathPoseDescendantsOnly) {
    ASSERT_TRUE(animation->play("Grow"));
    EXPECT_FLOAT_EQ(animation->findClip("Grow")->duration(), 0.5f);  // from its keys
    // 15 frames are 0.25 s, half of the clip, so the height is 1 + 2 × 0.5 = 2. The handle's other
    // axis and its ancestors keep their scale of 1.
    rt.frames(15);
    EXPECT_NEAR(handle.transform().localScale().y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(handle.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(lid.transform().localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(door.transform().localScale().y, 1.0f);
}

TEST_F(LegacyAnimationTest, PlayingAnotherClipStopsTheFirstAndUnknownNamesChangeNothing) {
    ASSERT_TRUE(animation->play("Slide"));
    rt.frames(12);
    // A name that matches no clip makes play return false, and the running clip keeps its place:
    // 12 frames are 0.2 s.
    EXPECT_FALSE(animation->play("Fly"));
    EXPECT_TRUE(animation->isPlaying("Slide"));
    EXPECT_NEAR(animation->time(), 0.2, 1e-9);

    ASSERT_TRUE(animation->play("Grow"));
    EXPECT_FALSE(animation->isPlaying("Slide"));
    // Starting another clip begins at time 0 instead of carrying on from the 0.2 s of the first.
    EXPECT_EQ(animation->time(), 0.0);
    rt.frames(12);
    // If Slide were still running, these 12 frames would have brought the door to 0.4.
    EXPECT_NEAR(doorX(), 0.2f, 1e-4f);  // Slide no longer moves the door
}

TEST_F(LegacyAnimationTest, StopByNameStopsOnlyThatClip) {
    ASSERT_TRUE(animation->play("Slide"));
    // Naming a clip that is not the one playing has no effect.
    animation->stop("Grow");
    EXPECT_TRUE(animation->isPlaying("Slide"));
    animation->stop("Slide");
    EXPECT_FALSE(animation->isPlaying());
    // Stopping also rewinds, so no time is left over from the stopped clip.
    EXPECT_EQ(animation->time(), 0.0);

    ASSERT_TRUE(animation->play("Grow"));
    // Without a name, stop ends whatever clip is playing.
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyAnimationTest, DefaultClipPlaysAutomaticallyOrOnPlay) {
    EXPECT_FALSE(animation->play());  // no default clip named
    SceneObject& other = rt.scene().createObject("Other");
    auto* automatic = other.addComponent<LegacyAnimation>();
    automatic->clips = {slide()};
    // The default clip is set after the component was added and still plays, so automatic play is
    // decided by the first frame and not by addComponent. The flag playAutomatically is on unless
    // cleared, as it is for the second object.
    automatic->clip = "Slide";
    SceneObject& manual = rt.scene().createObject("Manual");
    auto* onDemand = manual.addComponent<LegacyAnimation>();
    onDemand->clips = {slide()};
    onDemand->clip = "Slide";
    onDemand->playAutomatically = false;

    rt.frames(1);
    EXPECT_TRUE(automatic->isPlaying("Slide"));
    EXPECT_FALSE(onDemand->isPlaying());
    // With automatic play off, play without a name still starts the default clip.
    EXPECT_TRUE(onDemand->play());
    EXPECT_TRUE(onDemand->isPlaying("Slide"));
}

TEST_F(LegacyAnimationTest, WarnsAboutPathsThatNameNoChild) {
    AnimationClip broken = grow();
    // The copy needs its own name, or play would have two clips called Grow to choose from.
    broken.name = "Broken";
    broken.curves[0].path = "Lid/Knob";
    animation->clips.push_back(broken);
    // The capture has to exist before play, because the warning is expected from that call and not
    // from a later frame.
    LogCapture log;
    ASSERT_TRUE(animation->play("Broken"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "'Lid/Knob'"));
    // Five frames are about 0.08 s, well short of the clip's 0.5 s, so a Once clip must still be
    // playing.
    rt.frames(5);  // and plays on harmlessly
    EXPECT_TRUE(animation->isPlaying("Broken"));
}

}  // namespace
}  // namespace engine::test
