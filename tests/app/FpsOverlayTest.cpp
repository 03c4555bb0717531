/*
 * Starts a headless game, adds the frame rate overlay to the first scene, then loads a second
 * scene and checks that the very same overlay object is still there, alone, and still drawing its
 * label.
 */
#include "app/FpsOverlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/UiSnapshotRenderer.h"
#include "game/performance/visual/FPSDisplay.h"
#include "game/persistence/GameData.h"
#include "tests/support/TempFolder.h"

using game::FPSDisplay;

namespace app::test {
namespace {

// The overlay --fps adds to the first scene stays on screen when the game moves on to the
// next scene.
TEST(FpsOverlayTest, TheOverlayOfTheFirstSceneStaysThroughSceneChanges) {
    registerComponents();
    engine::LogCapture quiet;
    engine::test::TempFolder folder{"fps"};
    CommandLine line;
    line.dataFolder = folder.path() / "data";
    std::unique_ptr<engine::Runtime> rt = makeRuntime(line, true);
    engine::UiSnapshotRenderer gui;
    rt->setRenderer(&gui);
    engine::HeadlessDriver driver(*rt);

    ASSERT_TRUE(rt->loadScene("MainMenu"));
    driver.runFrame();
    ASSERT_EQ(rt->activeScene().name(), "MainMenu");
    addFpsOverlay(*rt);
    driver.runFrames(2);
    // Kept for comparison after the scene change: an equal pointer and a count of one rule out a
    // replacement or a second overlay.
    FPSDisplay* overlay = FPSDisplay::Instance.get();
    ASSERT_NE(overlay, nullptr);

    ASSERT_TRUE(rt->loadScene("LevelSelection"));
    driver.runFrames(120);  // long enough for the smoothed figure to settle
    EXPECT_EQ(rt->activeScene().name(), "LevelSelection");
    EXPECT_EQ(FPSDisplay::Instance.get(), overlay);
    EXPECT_EQ(rt->findObjectsOfType<FPSDisplay>().size(), 1u);
    // Matching part of the label leaves the milliseconds figure open.
    bool drawn = false;
    for (const engine::GuiLabel& label : gui.labels())
        drawn = drawn || label.text.find(" ms (60 fps)") != std::string::npos;
    EXPECT_TRUE(drawn);

    // The renderer is declared after the runtime and would be destroyed first, so it is detached
    // and the runtime ended while it still exists.
    rt->setRenderer(nullptr);
    rt.reset();
}

}  // namespace
}  // namespace app::test
