/*
 * Checks that the share button passes its press on to the registered GeneralScript, and that a
 * press without one opens no panel and leaves a report.
 */
#include "game/engagement/ShareScreenScript_RZ.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "tests/game/engagement/ShareFixture.h"

using namespace game;
using game::test::ShareFixture;

namespace {

class ShareScreenScript_RZTest : public ShareFixture {};

TEST_F(ShareScreenScript_RZTest, TheShareButtonSharesTheScreenThroughTheRegisteredGeneralScript) {
    auto* button = rt().activeScene().createObject("Share").addComponent<ShareScreenScript_RZ>();
    // Called by name, the way a button binding in a scene file reaches it.
    ASSERT_TRUE(button->call("ShareScreenShot"));
    frames(3);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_EQ(panel().content().files,
              std::vector<std::filesystem::path>{folder() / "TempImages20261231_1259.png"});
}

// Builds a bare runtime instead of using ShareFixture, whose SetUp would add a GeneralScript.
TEST(ShareScreenScriptAloneTest, WithoutAGeneralScriptThePressIsReported) {
    engine::LogCapture quiet;
    engine::test::TestRuntime runtime;
    auto* button = runtime.scene().createObject("Share").addComponent<ShareScreenScript_RZ>();
    button->ShareScreenShot();
    runtime.frames(3);
    EXPECT_FALSE(platform::Sharing::of(runtime.rt()).panel().isOpen());
    EXPECT_EQ(GeneralScript::Reports(runtime.rt()),
              std::vector<std::string>{
                  "ShareScreenScript_RZ : ShareScreenShot(): GeneralScript._instance is missing"});
}

}  // namespace
