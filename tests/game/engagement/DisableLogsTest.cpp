/*
 * Checks that DisableLogs sets the engine's log switch from its ShowLogs field at its first frame.
 * Messages are sent around that frame, and a LogCapture tells which of them got through.
 */
#include "game/engagement/DisableLogs.h"

#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "tests/engine/core/TestRuntime.h"

using namespace game;

namespace {

// The log switch is the process's: put back whatever a test left it at.
class DisableLogsTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::Log::get().setEnabled(true); }

    engine::test::TestRuntime runtime;
};

TEST_F(DisableLogsTest, ShowLogsOffSilencesTheGameFromTheFirstFrameOn) {
    engine::LogCapture log;
    auto* logs = runtime.scene().createObject("Logs").addComponent<DisableLogs>();
    // Set before a frame runs, because the component reads the field then; the message sent before
    // that frame still passes, and later ones are dropped, errors included.
    logs->ShowLogs = false;
    engine::Log::get().info("before the first frame");
    runtime.frames(1);
    engine::Log::get().info("remote value 0");
    engine::Log::get().error("More images has no texture in MoreGamesForCrossPromo_RZ");
    EXPECT_TRUE(log.contains("before the first frame"));
    EXPECT_FALSE(log.contains("remote value 0"));
    EXPECT_FALSE(log.contains("More images"));
}

TEST_F(DisableLogsTest, ShowLogsOnKeepsTheLogOrTurnsItBackOn) {
    // Starts from a silent log. ShowLogs keeps its default here, and the first frame must turn the
    // log on again.
    engine::Log::get().setEnabled(false);
    runtime.scene().createObject("Logs").addComponent<DisableLogs>();
    runtime.frames(1);
    engine::LogCapture log;
    engine::Log::get().info("remote value 0");
    EXPECT_TRUE(log.contains("remote value 0"));
}

}  // namespace
