// Where a run begins: a run straight to a level draws at the device profile's quality level,
// as a run through the main menu does.

#include "app/GameStart.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "engine/services/LogCapture.h"
#include "game/performance/PerformanceSettings.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

struct QualityCase {
    int memoryMB = 0;
    int level = 1;
    int quality = 0;  // of the profile for that memory
};

void PrintTo(const QualityCase& c, std::ostream* out) {
    *out << c.memoryMB << " MB level " << c.level;
}

class StraightToLevelQualityTest : public ::testing::TestWithParam<QualityCase> {
  protected:
    StraightToLevelQualityTest() { registerComponents(); }

    engine::test::TempFolder folder{"gamestart"};
    engine::LogCapture log;
};

TEST_P(StraightToLevelQualityTest, TakesTheDeviceProfilesQualityLevel) {
    CommandLine line;
    line.headless = true;
    line.dataFolder = folder / "data";
    line.memoryMB = GetParam().memoryMB;
    line.level = GetParam().level;
    const std::unique_ptr<engine::Runtime> runtime = makeRuntime(line, true);
    // Before the start the engine's default, the lowest level, holds.
    ASSERT_EQ(runtime->time().qualityLevel(), 0);
    std::ostringstream err;
    const std::optional<StartPlan> plan = planStart(*runtime, line.level, err);
    ASSERT_TRUE(plan) << err.str();
    EXPECT_TRUE(plan->straightToLevel);
    EXPECT_EQ(runtime->time().qualityLevel(), GetParam().quality);
    EXPECT_EQ(runtime->time().qualityLevel(),
              game::PerformanceSettings::CurrentProfile().QualityIndex);
}

INSTANTIATE_TEST_SUITE_P(Devices, StraightToLevelQualityTest,
                         ::testing::Values(QualityCase{1024, 1, 0}, QualityCase{3072, 4, 1},
                                           QualityCase{4096, 10, 1}, QualityCase{8192, 10, 2},
                                           QualityCase{16384, 2, 2}),
                         engine::test::NameFromPrint{});

// Through the menus the menu sets the level later; the splash start leaves it alone.
TEST(GameStartTest, AStartAtTheSplashLeavesTheQualityToTheMainMenu) {
    registerComponents();
    engine::test::TempFolder folder{"gamestart-splash"};
    engine::LogCapture log;
    CommandLine line;
    line.headless = true;
    line.dataFolder = folder / "data";
    line.memoryMB = 8192;
    const std::unique_ptr<engine::Runtime> runtime = makeRuntime(line, true);
    std::ostringstream err;
    const std::optional<StartPlan> plan = planStart(*runtime, std::nullopt, err);
    ASSERT_TRUE(plan) << err.str();
    EXPECT_FALSE(plan->straightToLevel);
    EXPECT_EQ(runtime->time().qualityLevel(), 0);
}

}  // namespace
}  // namespace app::test
