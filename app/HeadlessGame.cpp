#include "app/HeadlessGame.h"

#include <iostream>
#include <optional>

#include "app/AppSetup.h"
#include "app/play/Autoplayer.h"
#include "app/play/FlowPlayer.h"
#include "app/play/InputScript.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"
#include "game/engagement/StartGameAnalytics.h"
#include "game/gameplay/GameData.h"

namespace app {

namespace {
// Without a frame limit the headless game stops here at the latest (10 minutes of play).
constexpr long long kDefaultFrameLimit = 36000;
// The scene the levels are played in.
constexpr const char* kGamePlayScene = "GamePlay";
}  // namespace

int runHeadless(const CommandLine& line) {
    std::optional<InputScript> script;
    if (!line.scriptFile.empty()) {
        std::string error;
        script = InputScript::load(line.scriptFile, error);
        if (!script) {
            std::cerr << "korvane-wash: " << error << "\n";
            return 2;
        }
    }

    std::unique_ptr<engine::Runtime> runtime;
    try {
        runtime = makeRuntime(line, true);
    } catch (const engine::SceneFileError& e) {
        std::cerr << "korvane-wash: " << e.what() << "\n";
        return 2;
    }
    engine::Runtime& rt = *runtime;
    std::cout << "korvane-wash: headless, data in " << rt.app().persistentDataPath().string()
              << ", content in " << rt.contentFolder().string() << "\n";

    // Scripted input replaces the (absent) devices: the script's events or the autoplayer's
    // hands go through the same input snapshot a keyboard, mouse or touch layer would fill.
    engine::ScriptedInput* input = nullptr;
    if (script || line.autoplay) {
        auto source = std::make_unique<engine::ScriptedInput>();
        input = source.get();
        rt.setInputSource(std::move(source));
    }

    GameData::Load();
    std::string first = rt.buildList().empty() ? "" : rt.buildList().front().name;
    // Only a level asked for goes straight to the gameplay scene; otherwise the run starts at
    // the first scene, as a player's does, and the scripted player goes through the menus.
    const bool straightToLevel = line.level.has_value();
    if (straightToLevel) {
        if (rt.buildIndexOf(kGamePlayScene) < 0) {
            std::cerr << "korvane-wash: the content's build list has no scene '" << kGamePlayScene
                      << "'\n";
            return 2;
        }
        // As the level selection does: in memory only, saved with the next save.
        if (line.level)
            GameData::Instance().SelectedLevel = *line.level - 1;
        first = kGamePlayScene;
    }
    if (first.empty()) {
        std::cerr << "korvane-wash: the content's build list is empty\n";
        return 2;
    }
    engine::HeadlessDriver driver(rt);
    long long frames = 0;
    if (straightToLevel) {
        // The first scene starts the analytics before any level is played; a run that goes
        // straight to a level takes that step itself, in a frame of its own.
        rt.activeScene().createObject("Analytics Start").addComponent<StartGameAnalytics>();
        driver.runFrame();
        ++frames;
    }
    rt.loadScene(first);
    const long long firstSceneFrame = frames + 1;

    // With a level the scripted player plays just that one; from the first scene it clicks
    // through the menus to level 1 and plays it and the next.
    std::optional<Autoplayer> autoplayer;
    std::optional<FlowPlayer> flowPlayer;
    if (line.autoplay && straightToLevel)
        autoplayer.emplace(rt, *input, std::cout);
    else if (line.autoplay)
        flowPlayer.emplace(rt, *input, std::cout);
    const auto played = [&] {
        return autoplayer ? autoplayer->levelComplete() : flowPlayer && flowPlayer->finished();
    };
    const auto doing = [&] { return flowPlayer ? " while " + flowPlayer->doing() : std::string(); };

    // The scripted player is bounded by game time; the frame guard only catches a game that
    // stopped its clock for good (paused with nobody to resume it).
    const long long limit = line.frames.value_or(
        line.autoplay ? static_cast<long long>(line.maxGameTime * 60.0 * 4.0) : kDefaultFrameLimit);
    int status = 0;
    bool scriptQuit = false;
    while (frames < limit && !rt.app().quitRequested()) {
        if (script && script->apply(frames + 1, rt.time().time(), *input)) {
            scriptQuit = true;
            break;
        }
        if (autoplayer)
            autoplayer->beforeFrame();
        if (flowPlayer)
            flowPlayer->beforeFrame();
        driver.runFrame();
        ++frames;
        if (frames == firstSceneFrame && rt.activeScene().name() != first) {
            std::cerr << "korvane-wash: " << rt.lastSceneError() << "\n";
            return 2;
        }
        if (line.autoplay) {
            if (autoplayer)
                autoplayer->afterFrame();
            if (flowPlayer)
                flowPlayer->afterFrame();
            if (played())
                break;
            if (rt.time().time() > line.maxGameTime) {
                std::cout << "korvane-wash: autoplay gave up after " << line.maxGameTime
                          << " s of game time" << doing() << "\n";
                status = 1;
                break;
            }
        }
    }
    if (line.autoplay && !played() && status == 0) {
        std::cout << "korvane-wash: autoplay stopped after " << frames
                  << " frames without completing the level" << doing() << "\n";
        status = 1;
    }
    rt.shutdown();
    std::cout << "korvane-wash: ran " << frames << " frames (" << rt.time().time()
              << " s of game time)" << (rt.app().quitRequested() ? ", the game quit" : "")
              << (scriptQuit ? ", the script ended the run" : "") << "\n";
    return status;
}

}  // namespace app
