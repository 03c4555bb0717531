#include "app/HeadlessGame.h"

#include <iostream>

#include "app/AppSetup.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneLoader.h"
#include "engine/services/Application.h"
#include "game/gameplay/GameData.h"

namespace app {

namespace {
// Without a frame limit the headless game stops here at the latest (10 minutes of play).
constexpr long long kDefaultFrameLimit = 36000;
}  // namespace

int runHeadless(const CommandLine& line) {
    std::unique_ptr<engine::Runtime> runtime;
    try {
        runtime = makeRuntime(line, true);
    } catch (const engine::SceneFileError& e) {
        std::cerr << "korvane-wash: " << e.what() << "\n";
        return 1;
    }
    engine::Runtime& rt = *runtime;
    std::cout << "korvane-wash: headless, data in " << rt.app().persistentDataPath().string()
              << ", content in " << rt.contentFolder().string() << "\n";

    GameData::Load();
    const std::string& first = rt.buildList().front().name;
    rt.loadScene(first);

    engine::HeadlessDriver driver(rt);
    const long long limit = line.frames.value_or(kDefaultFrameLimit);
    long long frames = 0;
    while (frames < limit && !rt.app().quitRequested()) {
        driver.runFrame();
        ++frames;
        if (frames == 1 && rt.activeScene().name() != first) {
            std::cerr << "korvane-wash: " << rt.lastSceneError() << "\n";
            return 1;
        }
    }
    rt.shutdown();
    std::cout << "korvane-wash: ran " << frames << " frames (" << rt.time().time()
              << " s of game time)" << (rt.app().quitRequested() ? ", the game quit" : "") << "\n";
    return 0;
}

}  // namespace app
