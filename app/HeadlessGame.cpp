#include "app/HeadlessGame.h"

#include <iostream>
#include <optional>

#include "app/AppSetup.h"
#include "app/GameStart.h"
#include "app/play/ScriptedPlayer.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"

namespace app {

namespace {
// Without a frame limit the headless game stops here at the latest (10 minutes of play).
constexpr long long kDefaultFrameLimit = 36000;
}  // namespace

int runHeadless(const CommandLine& line) {
    std::optional<InputScript> script;
    if (!loadInputScript(line, script, std::cerr))
        return 2;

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

    const std::optional<StartPlan> plan = planStart(rt, line.level, std::cerr);
    if (!plan)
        return 2;
    engine::HeadlessDriver driver(rt);
    long long frames = 0;
    if (plan->straightToLevel) {
        startAnalyticsBeforeLevel(rt);
        driver.runFrame();
        ++frames;
    }
    rt.loadScene(plan->firstScene);
    const long long firstSceneFrame = frames + 1;

    std::optional<ScriptedPlayer> player;
    if (line.autoplay)
        player.emplace(rt, *input, std::cout, plan->straightToLevel);
    const auto played = [&] { return player && player->finished(); };
    const auto doing = [&] {
        const std::string what = player ? player->doing() : std::string();
        return what.empty() ? what : " while " + what;
    };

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
        if (player)
            player->beforeFrame();
        driver.runFrame();
        ++frames;
        if (frames == firstSceneFrame && !firstSceneStarted(rt, *plan, line, std::cerr))
            return 2;
        if (player) {
            player->afterFrame();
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
