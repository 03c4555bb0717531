// The comfort settings' own keys: what they read as with nothing stored, the field of view's
// range and steps, and that a fresh run on the same data folder reads them back.

#include "game/player/ComfortSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/services/Preferences.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/TempFolder.h"

namespace player_test {

// The game classes under test.
using namespace game;
namespace {

// With nothing stored the authored angle is used, but it is still held to 60..100, so an authored
// 40 reads as 60.
TEST(ComfortSettingsTest, TheFieldOfViewKeepsTheAuthoredAngleUntilOneIsStoredThenStepsInRange) {
    engine::test::TestRuntime rt;
    engine::Preferences& prefs = rt->prefs();
    EXPECT_FLOAT_EQ(ComfortSettings::FieldOfView(prefs, 60.0f), 60.0f);
    EXPECT_FLOAT_EQ(ComfortSettings::FieldOfView(prefs, 70.0f), 70.0f);
    EXPECT_FLOAT_EQ(ComfortSettings::FieldOfView(prefs, 40.0f), 60.0f);  // clamped
    struct Case {
        int steps;
        float expect;
    };
    // The cases run in order on the same preferences, each starting from the last result, at 5
    // degrees a step: 60 to 65, then 80, then 130 cut to 100, then 90, then -10 raised to 60.
    // Reordering them changes the expected values.
    const Case cases[] = {{1, 65.0f}, {3, 80.0f}, {10, 100.0f}, {-2, 90.0f}, {-20, 60.0f}};
    for (const Case& c : cases) {
        ComfortSettings::StepFieldOfView(prefs, c.steps, 60.0f);
        EXPECT_FLOAT_EQ(prefs.getFloat("FieldOfView"), c.expect) << c.steps;
    }
    // Stored values are checked on reading too. NaN needs its own handling, because its
    // comparisons are all false and a plain clamp would let it through.
    for (const float stored : {150.0f, 10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        prefs.setFloat("FieldOfView", stored);
        const float read = ComfortSettings::FieldOfView(prefs, 60.0f);
        EXPECT_GE(read, 60.0f) << stored;
        EXPECT_LE(read, 100.0f) << stored;
    }
}

TEST(ComfortSettingsTest, EachSwitchIsItsOwnKeyAndAFreshRunReadsThemBack) {
    // Declared outside the block so that the folder outlives the first runtime and the second can
    // open the same data.
    engine::test::TempFolder folder{"comfort"};
    const std::string_view keys[] = {
        ComfortSettings::kSprayToggleKey,   ComfortSettings::kHighContrastDirtKey,
        ComfortSettings::kReducedMotionKey, ComfortSettings::kLargeTextKey,
        ComfortSettings::kCaptionsKey,      ComfortSettings::kLeftHandedTouchKey};
    {
        engine::test::TestRuntime rt(folder.path());
        for (const std::string_view key : keys)
            EXPECT_FALSE(ComfortSettings::Get(rt->prefs(), key)) << key;
        EXPECT_FLOAT_EQ(ComfortSettings::MotionScale(rt->prefs()), 1.0f);
        EXPECT_FLOAT_EQ(ComfortSettings::TextScale(rt->prefs()), 1.0f);
        // Each key is read just after its own toggle, and the second run then expects all six to
        // be on, so two switches sharing a key would cancel out and fail.
        for (const std::string_view key : keys) {
            ComfortSettings::Toggle(rt->prefs(), key);
            EXPECT_EQ(rt->prefs().getInt(std::string(key)), 1) << key;
        }
        ComfortSettings::StepFieldOfView(rt->prefs(), 4, 60.0f);
        // Shut down before the second runtime starts, so that it finds the saved preferences in
        // the folder.
        rt->shutdown();
    }
    engine::test::TestRuntime again(folder.path());
    for (const std::string_view key : keys)
        EXPECT_TRUE(ComfortSettings::Get(again->prefs(), key)) << key;
    // Four steps of 5 from 60 give 80. Reduced motion and large text were switched on above, which
    // is why the two scales no longer read 1.
    EXPECT_FLOAT_EQ(ComfortSettings::FieldOfView(again->prefs(), 60.0f), 80.0f);
    EXPECT_FLOAT_EQ(ComfortSettings::MotionScale(again->prefs()), 0.15f);
    EXPECT_FLOAT_EQ(ComfortSettings::TextScale(again->prefs()), 1.3f);
}

}  // namespace
}  // namespace player_test
