/*
 * Follows GeneralScript from a screenshot to the share panel, and checks its error reports and log
 * listening. TakeScreenShot swaps the given objects at once; the capture, the saving, the swap
 * back and the sharing come in the frames after it, which is why the tests run a few frames before
 * looking. The picture goes to a file named by date and time, and that path is what the panel
 * offers. Failures are gathered as text in Reports, which belongs to a runtime, not to the
 * component.
 */
#include "game/engagement/GeneralScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "tests/game/engagement/ShareFixture.h"

using namespace game;
using game::test::ShareFixture;

namespace {

using Files = std::vector<std::filesystem::path>;

class GeneralScriptTest : public ShareFixture {};

TEST_F(GeneralScriptTest, AShareSavesTheScreenNamedByDateAndTimeAndOffersItWithTheShareText) {
    share();
    EXPECT_EQ(general->fileNameByDate, "20261231_1259");
    const std::filesystem::path file = folder() / "TempImages20261231_1259.png";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(general->imageFinalPath, file);
    EXPECT_EQ(renderer.captures, 1);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_EQ(panel().content().text, "Look at my yard");
    EXPECT_EQ(panel().content().files, Files{file});
}

// Each share offers its own screenshot only: the one request of the component is emptied
// before the new picture goes in, and every picture stays on disk.
TEST_F(GeneralScriptTest, TwoSharesWriteTwoFilesAndEachOffersOnlyItsOwnScreenshot) {
    share();
    const std::filesystem::path first = general->imageFinalPath;
    // A later time gives another file name, and the changed colour makes the picture itself
    // different.
    now += std::chrono::seconds(30);
    renderer.red = 200;
    share();
    const std::filesystem::path second = general->imageFinalPath;
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(panel().content().files, Files{second});
    // The component's own request is checked besides the panel, since a file left over from the
    // first share would show here.
    EXPECT_EQ(general->nativeShare->content().files, Files{second});
}

// 01:11:05 and 11:01:05 of one day have the same digits: the later, different screenshot
// takes the next free name, and the earlier one is kept as it was.
TEST_F(GeneralScriptTest, AScreenshotWhoseNameIsTakenByAnotherGetsASuffixAndOverwritesNothing) {
    // The parts are joined without leading zeros: 2026, 1, 1 gives "202611", and 1, 11, 5 gives
    // "1115", just as 11, 1, 5 does below.
    now = localTime(2026, 1, 1, 1, 11, 5);
    share();
    const std::filesystem::path first = folder() / "TempImages202611_1115.png";
    ASSERT_EQ(general->imageFinalPath, first);
    // Read before the second share, so that the first file can be compared byte for byte
    // afterwards.
    const std::optional<std::string> firstBytes = engine::AtomicFile::read(first);
    now = localTime(2026, 1, 1, 11, 1, 5);
    renderer.red = 99;
    share();
    EXPECT_EQ(general->imageFinalPath, folder() / "TempImages202611_1115-2.png");
    EXPECT_EQ(engine::AtomicFile::read(first), firstBytes);
    // The time is unchanged but the picture is new. The plain name and "-2" are both held by
    // different pictures, so the suffix goes on to "-3".
    renderer.red = 150;
    share();
    EXPECT_EQ(general->imageFinalPath, folder() / "TempImages202611_1115-3.png");
}

// Neither time nor colour changes, so the second picture equals the first. A taken name leads to a
// suffix only when the contents differ; here the file is used again.
TEST_F(GeneralScriptTest, TheSameScreenSharedAgainInTheSameSecondKeepsOneFile) {
    share();
    share();
    EXPECT_EQ(general->imageFinalPath, folder() / "TempImages20261231_1259.png");
    EXPECT_FALSE(std::filesystem::exists(folder() / "TempImages20261231_1259-2.png"));
    EXPECT_EQ(panel().content().files, Files{general->imageFinalPath});
}

TEST_F(GeneralScriptTest, TheObjectsToHideAndShowAreSwappedForTheShotOnlyAndPutBack) {
    engine::SceneObject& hud = rt().activeScene().createObject("Hud");
    engine::SceneObject& logo = rt().activeScene().createObject("Logo");
    logo.setActive(false);
    // Has the renderer note whether the logo is active at the moment of capture, which cannot be
    // seen from outside once the frames are over.
    renderer.watched = engine::refTo(&logo);
    general->TakeScreenShot(engine::refTo(&hud), engine::refTo(&logo));
    // Checked before a frame runs: the first argument is hidden and the second shown within the
    // call itself.
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_TRUE(logo.activeSelf());
    frames(3);
    EXPECT_TRUE(renderer.watchedActiveAtCapture) << "the logo is in the picture";
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(logo.activeSelf());
    EXPECT_TRUE(panel().isOpen());
}

TEST_F(GeneralScriptTest, WithoutARendererTheFailedCaptureIsReportedAndNothingIsShared) {
    rt().setRenderer(nullptr);
    engine::SceneObject& hud = rt().activeScene().createObject("Hud");
    general->TakeScreenShot(engine::refTo(&hud), {});
    frames(3);
    // The hidden object must come back even though no picture was made, or a failed share would
    // leave the game without its display.
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(panel().isOpen());
    EXPECT_FALSE(std::filesystem::exists(folder()));
    ASSERT_EQ(GeneralScript::Reports(rt()).size(), 1u);
    // rfind with position 0 looks only at the start of the text, so this tests the beginning of
    // the report and leaves the cause after it open.
    EXPECT_EQ(GeneralScript::Reports(rt())[0].rfind("GeneralScript : TakeScreenShot(): the screen "
                                                    "could not be captured: ",
                                                    0),
              0u)
        << GeneralScript::Reports(rt())[0];
}

// Uses a bare runtime instead of the fixture, so that no share text is present. The picture is
// still written, because the text is looked for only when the share is to be offered.
TEST(GeneralScriptShareTextTest, WithoutAShareTextTheMissingSourceIsReportedAndNothingIsShared) {
    engine::LogCapture quiet;
    engine::test::TestRuntime runtime;
    game::test::PictureRenderer renderer;
    runtime->setRenderer(&renderer);
    auto* general = runtime.scene().createObject("General").addComponent<GeneralScript>();
    runtime.frames(1);
    general->TakeScreenShot({}, {});
    runtime.frames(3);
    EXPECT_TRUE(std::filesystem::exists(general->imageFinalPath));
    EXPECT_FALSE(platform::Sharing::of(runtime.rt()).panel().isOpen());
    EXPECT_EQ(
        GeneralScript::Reports(runtime.rt()),
        std::vector<std::string>{"GeneralScript : TakeScreenShot(): ShareTextSource is missing"});
    // The renderer is declared after the runtime and is destroyed before it, so the runtime must
    // let go of its pointer first.
    runtime->setRenderer(nullptr);
}

TEST_F(GeneralScriptTest, TheErrorReporterLogsOneWarningAndKeepsTheReportForTheRun) {
    engine::LogCapture log;
    // The arguments are the message and then the place, but the report puts the place first, with
    // a colon between them.
    GeneralScript::SendExceptionEmail("the panel is gone", "PopupHandler_RZ : RateUs()");
    EXPECT_EQ(GeneralScript::Reports(rt()),
              std::vector<std::string>{"PopupHandler_RZ : RateUs(): the panel is gone"});
    EXPECT_EQ(log.lines(),
              (std::vector<engine::LogEntry>{
                  {engine::LogLevel::Warning, "PopupHandler_RZ : RateUs(): the panel is gone"}}));
    // A second runtime starts with no reports although the first one still holds its own.
    engine::test::TestRuntime other;
    EXPECT_TRUE(GeneralScript::Reports(other.rt()).empty()) << "reports belong to their run";
}

// A later component does not take over the static instance, even after its first frame.
TEST_F(GeneralScriptTest, TheFirstInstanceStaysRegistered) {
    EXPECT_EQ(GeneralScript::_instance.get(), general);
    rt().activeScene().createObject("Second").addComponent<GeneralScript>();
    frames(1);
    EXPECT_EQ(GeneralScript::_instance.get(), general);
}

// Creating the component does not start the listening; its first frame does, and making its object
// inactive ends it.
TEST_F(GeneralScriptTest, ItListensToTheLogFromItsFirstFrameUntilItBecomesInactive) {
    auto* late = rt().activeScene().createObject("Late").addComponent<GeneralScript>();
    EXPECT_FALSE(late->ListeningToLogs());
    frames(1);
    EXPECT_TRUE(late->ListeningToLogs());
    EXPECT_TRUE(late->isExceptionHandlingSetup);
    late->object().setActive(false);
    EXPECT_FALSE(late->ListeningToLogs());
}

}  // namespace
