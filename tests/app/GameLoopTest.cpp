// The run loop of both front ends with a recording front end: the order of its hooks around
// each frame, and each way a run ends (frame limit, the front end done, a quit, the script,
// a first scene that does not load).

#include "app/GameLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "engine/core/Component.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

// Writes down the focus and pause changes it hears, with the frames run before each.
class FocusRecorder : public engine::Component {
    KORVANE_COMPONENT(FocusRecorder)

  public:
    std::vector<std::string>* heard = nullptr;

  protected:
    void onApplicationFocus(bool focused) override { note(focused ? "focus" : "unfocus"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

  private:
    void note(const std::string& what) {
        heard->push_back(what + "@" + std::to_string(engine::Runtime::current()->frameCount()));
    }
};

// Runs fixed frames and writes down every hook the loop calls.
class RecordingHost : public FrameHost {
  public:
    explicit RecordingHost(engine::Runtime& runtime) : rt(runtime), driver(runtime) {}

    void runOpeningFrame() override {
        calls.push_back("opening");
        driver.runFrame();
    }
    void runFrame() override {
        calls.push_back("frame");
        driver.runFrame();
        ++frames;
    }
    bool finished() const override { return doneAfter >= 0 && frames >= doneAfter; }
    void beforeFrame() override {
        calls.push_back("before");
        if (quitBefore == frames + 1)
            rt.app().quit();
    }
    void prepareFrame() override { calls.push_back("prepare"); }
    void afterFrame() override { calls.push_back("after"); }
    void beforeShutdown() override { calls.push_back("shutdown"); }

    engine::Runtime& rt;
    engine::HeadlessDriver driver;
    std::vector<std::string> calls;
    int frames = 0;
    int doneAfter = -1;   // finished once this many frames ran
    int quitBefore = -1;  // asks to quit before this frame (1-based)
};

class GameLoopTest : public ::testing::Test {
  protected:
    GameLoopTest() {
        // The game's content: a run straight to a level builds the engagement kit from it.
        registerComponents();
        engine::RuntimeConfig config;
        config.app.dataFolder = folder.path() / "data";
        config.contentFolder = KORVANE_TEST_CONTENT;
        config.buildList = {engine::SceneEntry{
            "First", {}, [this](engine::Scene& s) {
                s.createObject("Something").addComponent<FocusRecorder>()->heard = &heard;
                auto& canvas = s.createObject("Canvas");
                canvas.addComponent<engine::RectTransform>();
                canvas.addComponent<engine::Canvas>();
                auto& go = s.createObject("Go", &canvas.transform());
                go.addComponent<engine::RectTransform>();
                go.addComponent<engine::Image>();
                go.addComponent<engine::Button>()->onClick.addListener([this] { ++goClicks; });
            }}};
        auto source = std::make_unique<engine::ScriptedInput>();
        input = source.get();
        config.input = std::move(source);
        runtime = std::make_unique<engine::Runtime>(std::move(config));
    }

    int run(RecordingHost& host, GameLoopRules rules, StartPlan plan = {"First", false}) {
        GameLoop loop(*runtime, line, plan, script, input, false, rules, out, err);
        return loop.run(host);
    }

    engine::test::TempFolder folder{"game-loop"};
    std::unique_ptr<engine::Runtime> runtime;
    engine::ScriptedInput* input = nullptr;
    CommandLine line;
    std::optional<InputScript> script;
    std::ostringstream out;
    std::ostringstream err;
    engine::LogCapture log;
    std::vector<std::string> heard;  // what the first scene's FocusRecorder heard
    int goClicks = 0;                // clicks of the first scene's button "Canvas/Go"
};

TEST_F(GameLoopTest, CallsTheFrontEndAroundEachFrameUpToTheFrameLimit) {
    RecordingHost host(*runtime);
    GameLoopRules rules;
    rules.frameLimit = 2;
    EXPECT_EQ(run(host, rules), 0);
    const std::vector<std::string> expected = {"before",  "prepare", "frame", "after",   "before",
                                               "prepare", "frame",   "after", "shutdown"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(runtime->activeScene().name(), "First");
    EXPECT_EQ(out.str(), "korvane-wash: ran 2 frames (0.0333333 s of game time)\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(GameLoopTest, AStraightToLevelRunHasAnOpeningFrameBeforeTheFirstScene) {
    RecordingHost host(*runtime);
    GameLoopRules rules;
    rules.frameLimit = 2;
    EXPECT_EQ(run(host, rules, {"First", true}), 0);
    // The opening frame counts towards the limit.
    const std::vector<std::string> expected = {"opening", "before", "prepare",
                                               "frame",   "after",  "shutdown"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_NE(out.str().find("ran 2 frames"), std::string::npos) << out.str();
    // The engagement kit the first scene would bring is built before it, and kept.
    ASSERT_NE(runtime->persistentScene().find("Korvane Kit"), nullptr);
    EXPECT_EQ(runtime->persistentScene().rootObjects().size(), 1u);
}

TEST_F(GameLoopTest, EndsWhenTheFrontEndIsDone) {
    RecordingHost host(*runtime);
    host.doneAfter = 3;
    EXPECT_EQ(run(host, {}), 0);
    EXPECT_EQ(host.frames, 3);
    EXPECT_NE(out.str().find("ran 3 frames"), std::string::npos) << out.str();
}

TEST_F(GameLoopTest, AQuitAskedForBeforeAFrameEndsTheRunWithoutIt) {
    RecordingHost host(*runtime);
    host.quitBefore = 3;
    EXPECT_EQ(run(host, {}), 0);
    EXPECT_EQ(host.frames, 2);
    EXPECT_EQ(host.calls.back(), "shutdown");
    EXPECT_EQ(host.calls[host.calls.size() - 2], "before");
    EXPECT_NE(out.str().find("ran 2 frames"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(", the game quit"), std::string::npos) << out.str();
}

TEST_F(GameLoopTest, TheScriptsQuitEndsTheRunBeforeTheFrameItIsDueIn) {
    std::string error;
    script = InputScript::parse("frame 4 quit\n", "test", error);
    ASSERT_TRUE(script) << error;
    RecordingHost host(*runtime);
    EXPECT_EQ(run(host, {}), 0);
    EXPECT_EQ(host.frames, 3);
    EXPECT_NE(out.str().find("ran 3 frames"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(", the script ended the run"), std::string::npos) << out.str();
}

TEST_F(GameLoopTest, TheScriptsFocusEventsSendTheGameToTheBackgroundAndBackAtTheirTime) {
    std::string error;
    script = InputScript::parse("frame 3 focus-lost\nframe 6 focus-regained\n", "test", error);
    ASSERT_TRUE(script) << error;
    RecordingHost host(*runtime);
    GameLoopRules rules;
    rules.frameLimit = 8;
    EXPECT_EQ(run(host, rules), 0);
    // As on a phone: focus goes, then the pause; back, the pause ends, then focus returns;
    // each before the frame it is due in.
    EXPECT_EQ(heard, (std::vector<std::string>{"unfocus@2", "pause@2", "resume@5", "focus@5"}));
}

TEST_F(GameLoopTest, TheScriptsClicksPressButtonsByTheirPathAndNameTheOnesThatAreNotThere) {
    std::string error;
    script =
        InputScript::parse("frame 2 click Canvas/Go\nframe 3 click Canvas/Gone\n", "test", error);
    ASSERT_TRUE(script) << error;
    RecordingHost host(*runtime);
    GameLoopRules rules;
    rules.frameLimit = 4;
    EXPECT_EQ(run(host, rules), 0);
    EXPECT_EQ(goClicks, 1);
    EXPECT_NE(err.str().find("script line 2: no object 'Canvas/Gone' to click"), std::string::npos)
        << err.str();
}

TEST_F(GameLoopTest, AFirstSceneThatDoesNotLoadStopsTheRunAtOnce) {
    RecordingHost host(*runtime);
    GameLoopRules rules;
    rules.frameLimit = 5;
    EXPECT_EQ(run(host, rules, {"Missing", false}), 2);
    EXPECT_EQ(host.frames, 1);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "shutdown"), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("korvane-wash: "), std::string::npos);
    EXPECT_NE(err.str().find("scene 'Missing' is not in the build list"), std::string::npos)
        << err.str();
    EXPECT_TRUE(log.contains("scene 'Missing' is not in the build list"));
}

}  // namespace
}  // namespace app::test
