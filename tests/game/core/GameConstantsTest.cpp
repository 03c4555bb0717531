/*
 * Checks the values that GameConstants works out from the running engine: layer indices and the
 * render texture format. Each test starts a runtime through startOn, with a headless device whose
 * supported formats are chosen beforehand and whose queries are counted. The format is chosen on
 * first use and then kept, so the tests compare the query count before and after further calls.
 * The last test asks once before a runtime exists, where the answer must not be kept.
 */
#include "game/core/GameConstants.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/LayerTable.h"
#include "engine/services/HeadlessGraphicsDevice.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace game::test {
namespace {

using engine::RenderTextureFormat;

class GameConstantsTest : public ::testing::Test {
  protected:
    ~GameConstantsTest() override { runtime.reset(); }

    // Starts a runtime on a headless device that offers half and 4444 as asked; the runtime
    // owns the device, the test keeps a pointer to change and count it.
    engine::HeadlessGraphicsDevice& startOn(bool half, bool argb4444) {
        auto device = std::make_unique<engine::HeadlessGraphicsDevice>();
        device->setSupported(RenderTextureFormat::ARGBHalf, half);
        device->setSupported(RenderTextureFormat::ARGB4444, argb4444);
        device->resetQueryCount();
        engine::HeadlessGraphicsDevice& raw = *device;
        engine::RuntimeConfig config;
        config.graphics = std::move(device);
        runtime = std::make_unique<engine::test::TestRuntime>(folder.path(), std::move(config));
        return raw;
    }

    engine::LogCapture quiet;
    engine::test::TempFolder folder{"constants"};
    std::unique_ptr<engine::test::TestRuntime> runtime;
};

TEST_F(GameConstantsTest, LayersAreTheIndicesOfTheirNamesInTheLayerTable) {
    startOn(true, true);
    const engine::LayerTable& table = runtime->rt().layers();
    EXPECT_EQ(GameConstants::Env_Layer(), table.nameToLayer("Environment"));
    EXPECT_EQ(GameConstants::Washable_Layer(), table.nameToLayer("Washable"));
    EXPECT_EQ(GameConstants::Default_Layer(), table.nameToLayer("Default"));
    // Two names unknown to the table could also compare equal above. These checks require real
    // indices, and different ones for the two layers.
    EXPECT_NE(GameConstants::Env_Layer(), GameConstants::Washable_Layer());
    EXPECT_GE(GameConstants::Washable_Layer(), 0);
    EXPECT_GE(GameConstants::Env_Layer(), 0);
}

struct FormatCase {
    bool half;
    bool argb4444;
    RenderTextureFormat want;
};
// GoogleTest finds this function by the argument's type and uses it to describe a failed case in
// words; it has to stay in the namespace of FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << (c.half ? "half floats" : "no half floats") << ", "
        << (c.argb4444 ? "ARGB4444" : "no ARGB4444") << ": " << engine::toString(c.want);
}

class RenderTextureFormatChoiceTest : public GameConstantsTest,
                                      public ::testing::WithParamInterface<FormatCase> {};

// The order of preference is ARGBHalf, then ARGB4444, then ARGB32. With {false, true} the first
// call gives ARGB4444; the device is then turned round to offer only half floats, and the answer
// must still be ARGB4444 with no further query.
TEST_P(RenderTextureFormatChoiceTest, TakesTheFirstSupportedFormatAndKeepsIt) {
    const FormatCase& c = GetParam();
    engine::HeadlessGraphicsDevice& device = startOn(c.half, c.argb4444);
    EXPECT_EQ(GameConstants::RTFormat(), c.want);
    const int asked = device.queryCount();
    EXPECT_GE(asked, 1);

    // The device changing its answers afterwards does not change the choice, nor is it asked.
    device.setSupported(RenderTextureFormat::ARGBHalf, !c.half);
    device.setSupported(RenderTextureFormat::ARGB4444, !c.argb4444);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GameConstants::RTFormat(), c.want);
    EXPECT_EQ(device.queryCount(), asked);
}

// The four rows are the combinations of the two flags. Half floats win whether or not ARGB4444 is
// there, and the name generator uses both flags so that no two cases share a name.
INSTANTIATE_TEST_SUITE_P(Devices, RenderTextureFormatChoiceTest,
                         ::testing::Values(FormatCase{true, true, RenderTextureFormat::ARGBHalf},
                                           FormatCase{true, false, RenderTextureFormat::ARGBHalf},
                                           FormatCase{false, true, RenderTextureFormat::ARGB4444},
                                           FormatCase{false, false, RenderTextureFormat::ARGB32}),
                         [](const auto& info) {
                             return engine::test::caseNameOf(
                                 info.param.half ? "HalfFloat" : "NoHalfFloat",
                                 info.param.argb4444 ? "ARGB4444" : "NoARGB4444");
                         });

// A count of exactly one also shows that ARGB4444 is not asked about once ARGBHalf is accepted.
TEST_F(GameConstantsTest, WithHalfFloatSupportTheDeviceIsAskedOnce) {
    engine::HeadlessGraphicsDevice& device = startOn(true, true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GameConstants::RTFormat(), RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(device.queryCount(), 1);
}

// The fixture creates no runtime by itself, so without startOn there is no current engine to ask.
TEST_F(GameConstantsTest, WithoutAnEngineTheAnswerIsArgb32AndNotRemembered) {
    ASSERT_EQ(engine::Runtime::current(), nullptr);
    {
        // An inner capture with its own scope counts the warnings of this single call.
        engine::LogCapture log;
        EXPECT_EQ(GameConstants::RTFormat(), RenderTextureFormat::ARGB32);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    }
    // The device offers ARGB4444 but no half floats, so the right answer differs from the earlier
    // ARGB32; a remembered fallback would show here.
    startOn(false, true);
    EXPECT_EQ(GameConstants::RTFormat(), RenderTextureFormat::ARGB4444);
}

}  // namespace
}  // namespace game::test
