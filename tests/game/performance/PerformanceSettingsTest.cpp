/*
 * Checks how a device's memory size and screen refresh rate turn into a performance profile, and
 * what the engine receives from it. A fixture test starts a runtime with onDevice and then reads
 * static functions whose answers depend on that runtime. The memory class is worked out anew on
 * each call, while the profile and the table keep the values they were built from. Changing a
 * device property after the first read shows which of the two a value is. The boundary and
 * accuracy tests call pure functions and need no runtime.
 */
#include "game/performance/PerformanceSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/services/Application.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/game/performance/PerformanceSettingsTestAccess.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

// A runtime on a device of the given memory size; no profile is chosen before or after.
class PerformanceSettingsTest : public ::testing::Test {
  protected:
    ~PerformanceSettingsTest() override { runtime.reset(); }
    // Has to run before device() or a profile read, since both use the runtime made here. A second
    // call ends the first runtime, so references taken from it must not be used afterwards.
    engine::test::TestRuntime& onDevice(int memoryMB, int refreshRate = 60) {
        engine::RuntimeConfig config;
        config.app.deviceMemoryMB = memoryMB;
        config.app.screenRefreshRate = refreshRate;
        // make_unique builds the new runtime before the assignment destroys the old one, so
        // without this reset the two would overlap.
        runtime.reset();  // one runtime at a time: the engine tracks the current one as a stack
        runtime = std::make_unique<engine::test::TestRuntime>(std::move(config));
        return *runtime;
    }
    engine::DeviceCapabilities& device() { return runtime->rt().app().device(); }

    std::unique_ptr<engine::test::TestRuntime> runtime;
};

struct MemoryCase {
    int megabytes;
    int index;
};
void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.megabytes << " MB is memory class " << c.index;
}

class RamIndexTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(RamIndexTest, MemoryClassBoundaries) {
    EXPECT_EQ(PerformanceSettings::RamIndexFor(GetParam().megabytes), GetParam().index);
}

// The values come in pairs around each limit: the limit itself still belongs to the lower class
// and one megabyte more starts the next, as 1024 gives 0 and 1025 gives 1. The top class has no
// upper limit among the cases, with 8193 and 65536 both giving 6.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, RamIndexTest,
    ::testing::Values(MemoryCase{0, 0}, MemoryCase{1024, 0}, MemoryCase{1025, 1},
                      MemoryCase{2048, 1}, MemoryCase{2049, 2}, MemoryCase{3072, 2},
                      MemoryCase{3073, 3}, MemoryCase{4096, 3}, MemoryCase{4097, 4},
                      MemoryCase{6144, 4}, MemoryCase{6145, 5}, MemoryCase{8192, 5},
                      MemoryCase{8193, 6}, MemoryCase{65536, 6}),
    [](const auto& info) { return engine::test::caseNameOf(info.param.megabytes, "MB"); });

TEST_F(PerformanceSettingsTest, TheMemoryClassIsAskedEveryTimeTheProfileOnlyOnce) {
    onDevice(1024);
    EXPECT_EQ(PerformanceSettings::GetRamIndex(), 0);
    device().setSystemMemoryMB(8193);
    EXPECT_EQ(PerformanceSettings::GetRamIndex(), 6);
    // The first profile read comes after the rise to 8193 MB, so class 6 is what gets kept. A read
    // at 1024 MB would have kept the row with quality 0.
    const PerformanceData& chosen = PerformanceSettings::CurrentProfile();
    EXPECT_EQ(chosen.QualityIndex, 2);
    EXPECT_FLOAT_EQ(chosen.CamFarClipPlane, 500.0f);

    device().setSystemMemoryMB(1024);
    EXPECT_EQ(PerformanceSettings::GetRamIndex(), 0);
    EXPECT_EQ(PerformanceSettings::CurrentProfile().QualityIndex, 2);
    EXPECT_FLOAT_EQ(PerformanceSettings::CurrentProfile().CamFarClipPlane, 500.0f);
    // Compares addresses, so a profile built again with equal numbers would fail.
    EXPECT_EQ(&PerformanceSettings::CurrentProfile(), &chosen);
}

TEST_F(PerformanceSettingsTest, FrameRateTargetsByClass) {
    onDevice(2048, 144);
    const auto& table = PerformanceSettings::SelectivePerformance();
    device().setScreenRefreshRate(90);  // read when the table was built, not later
    // Classes 0 to 3 leave the rate at -1, class 4 asks for 60, and classes 5 and 6 take the
    // screen's 144. The device itself is class 1, so the screen's rate is filled in for rows other
    // than its own.
    const int expected[] = {-1, -1, -1, -1, 60, 144, 144};
    for (int i = 0; i < PerformanceSettings::kProfileCount; ++i)
        EXPECT_EQ(table[static_cast<std::size_t>(i)].TargetFPS, expected[i]) << "class " << i;
    // A table rebuilt on each call would answer 90 here.
    EXPECT_EQ(PerformanceSettings::SelectivePerformance()[6].TargetFPS, 144);
}

TEST_F(PerformanceSettingsTest, TheTableRowByRow) {
    onDevice(2048);
    using Mode = engine::LightRenderMode;
    struct Row {
        int quality;
        float farClip;
        int skip;
        float subEmitter;
        bool mipMaps;
        Mode light;
        bool maxAds;
    };
    // Indexed by memory class. The loop runs over the table's size, so a row added to the table
    // needs one here too, or rows[i] reads past the end.
    const Row rows[] = {
        {0, 50, 2, 0.0f, false, Mode::ForceVertex, false},
        {0, 50, 2, 0.0f, false, Mode::ForceVertex, false},
        {1, 75, 2, 0.0f, false, Mode::ForceVertex, true},
        {1, 100, 1, 0.0f, true, Mode::ForceVertex, true},
        {2, 250, 1, 0.05f, true, Mode::ForcePixel, true},
        {2, 500, 1, 0.1f, true, Mode::ForcePixel, true},
        {2, 500, 0, 0.25f, true, Mode::ForcePixel, true},
    };
    const auto& table = PerformanceSettings::SelectivePerformance();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PerformanceData& p = table[i];
        EXPECT_EQ(p.QualityIndex, rows[i].quality) << i;
        EXPECT_FLOAT_EQ(p.CamFarClipPlane, rows[i].farClip) << i;
        EXPECT_EQ(p.ParticleSkip, rows[i].skip) << i;
        EXPECT_FLOAT_EQ(p.ParticleSubEmitterPropability, rows[i].subEmitter) << i;
        EXPECT_EQ(p.UseMipMap, rows[i].mipMaps) << i;
        EXPECT_EQ(p.LightMode, rows[i].light) << i;
        EXPECT_EQ(p.ShowMaxAds, rows[i].maxAds) << i;
        EXPECT_FLOAT_EQ(p.WashingAccuracy, 1.0f) << i;
        EXPECT_EQ(p.P3d_TextureSize, engine::Vec2(256.0f, 256.0f)) << i;
    }
    // The profile of the device's class is the table's row.
    EXPECT_EQ(PerformanceSettings::CurrentProfile().QualityIndex, 0);
    // Checked after the CurrentProfile call, which makes the choice on first use.
    EXPECT_TRUE(PerformanceSettingsTestAccess::HasChosenProfile());
}

TEST(PerformanceDataTest, WashingAccuracyIsKeptWithinZeroAndOne) {
    const auto withAccuracy = [](float accuracy) {
        return PerformanceData(-1, 0, 50, accuracy, 2, 0, false, {256, 256},
                               engine::LightRenderMode::ForceVertex, false)
            .WashingAccuracy;
    };
    EXPECT_FLOAT_EQ(withAccuracy(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(withAccuracy(-0.25f), 0.0f);
    EXPECT_FLOAT_EQ(withAccuracy(0.8f), 0.8f);
    // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
    // through. It is expected to end as full accuracy.
    EXPECT_FLOAT_EQ(withAccuracy(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

// 4096 MB is the last size of class 3 and 4097 MB the first of class 4. The different results also
// show that a chosen profile does not carry over into the next runtime.
TEST_F(PerformanceSettingsTest, FrameRateAndQualityReachTheEngine) {
    onDevice(4096);
    PerformanceSettings::ApplyFrameRateAndQuality(runtime->rt());
    EXPECT_EQ(runtime->rt().time().targetFrameRate(), -1);  // the engine's default stays
    EXPECT_EQ(runtime->rt().time().qualityLevel(), 1);

    onDevice(4097);
    PerformanceSettings::ApplyFrameRateAndQuality(runtime->rt());
    EXPECT_EQ(runtime->rt().time().targetFrameRate(), 60);
    EXPECT_EQ(runtime->rt().time().qualityLevel(), 2);
}

}  // namespace
}  // namespace game::test
