// The washer under the comfort settings: spray by toggling (one press starts, the next stops),
// the too-close caption, and the shake scaled down by reduced motion.

#include <gtest/gtest.h>

#include <cmath>

#include "WasherRig.h"
#include "engine/services/Preferences.h"
#include "platform/toast/Toasts.h"

namespace washer::test {

// The game classes under test.
using namespace game;
namespace {

constexpr float kReach = 3.0f;
constexpr float kTooClose = 1.0f;

TEST(WM_SprayComfortTest, EachPressOfSprayStartsOrStopsItInToggleModeAndHoldingInHoldMode) {
    struct Step {
        bool press;     // true: press and release Mouse0 within the step; false: nothing
        bool spraying;  // after the step
    };
    struct Case {
        const char* name;
        bool toggle;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"toggle: press starts, spray stays on, next press stops, third starts again",
         true,
         {{true, true}, {false, true}, {true, false}, {false, false}, {true, true}}},
        {"hold: a press sprays only while held", false, {{true, false}, {false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WasherRig r;
        r.rt->prefs().setInt("SprayToggle", c.toggle ? 1 : 0);
        r.addNozzle("Fan");
        r.wall(kReach);
        r.start(2);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            if (c.steps[i].press) {
                r.hold(KeyCode::Mouse0);
                r.frames(1);
                // The press itself: toggles at once, or sprays while held.
                EXPECT_EQ(r.spray->isSpraying, c.toggle ? c.steps[i].spraying : true);
                r.release(KeyCode::Mouse0);
            }
            r.frames(10);
            EXPECT_EQ(r.spray->isSpraying, c.steps[i].spraying);
            EXPECT_EQ(r.active().watering(), c.steps[i].spraying);
        }
    }
}

TEST(WM_SprayComfortTest, GoingTooCloseShowsItsCaptionOnceWhileCaptionsAreOn) {
    for (const bool captions : {true, false}) {
        SCOPED_TRACE(captions);
        WasherRig r;
        r.rt->prefs().setInt("Captions", captions ? 1 : 0);
        r.addNozzle("Fan");
        r.wall(kReach);
        r.start(2);
        r.hold(KeyCode::Mouse0);
        r.frames(3);
        const platform::ToastQueue& toasts = platform::Toasts::of(r.rt.rt()).queue();
        EXPECT_EQ(toasts.current(), nullptr);
        r.moveWall(kTooClose);
        r.frames(5);
        if (captions) {
            ASSERT_NE(toasts.current(), nullptr);
            EXPECT_EQ(toasts.current()->text, "[water stops] Too close to spray");
            EXPECT_EQ(toasts.waiting(), 0u);  // once on the way in, not every frame
        } else {
            EXPECT_EQ(toasts.current(), nullptr);
        }
    }
}

// The largest offset of the body from its spraying pose over a second of spraying.
float largestShake(bool reducedMotion) {
    WasherRig r;
    r.rt->prefs().setInt("ReducedMotion", reducedMotion ? 1 : 0);
    r.addNozzle("Fan");
    r.animation->shakeAmount = 2.0f;
    r.wall(kReach);
    r.start(2);
    r.hold(KeyCode::Mouse0);
    r.frames(30);  // the shake has built up
    const engine::Vec3 pose = r.shootMarker->transform().localPosition();
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        r.frames(1);
        largest = std::max(largest, glm::length(r.body->transform().localPosition() - pose));
    }
    return largest;
}

TEST(WM_SprayComfortTest, ReducedMotionScalesTheShakeDownStrongly) {
    // The shake is a random offset of at most shakeAmount / 500 once built up; reduced motion
    // keeps it within 0.15 of that.
    const float bound = 0.15f * 2.0f / 500.0f;
    EXPECT_GT(largestShake(false), 2.0f * bound);
    EXPECT_LE(largestShake(true), bound + 1e-6f);
}

}  // namespace
}  // namespace washer::test
