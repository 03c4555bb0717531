#include "app/HeadlessGame.h"

#include <iostream>
#include <optional>

#include "app/AppSetup.h"
#include "app/GameLoop.h"
#include "app/GameStart.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"

namespace app {

namespace {

// Without a frame limit the headless game stops here at the latest (10 minutes of play).
constexpr long long kDefaultFrameLimit = 36000;

// Every frame, the opening one too, takes the fixed 1/60 s.
class HeadlessFrames : public FrameHost {
  public:
    explicit HeadlessFrames(engine::Runtime& runtime) : driver_(runtime) {}
    void runOpeningFrame() override { driver_.runFrame(); }
    void runFrame() override { driver_.runFrame(); }

  private:
    engine::HeadlessDriver driver_;
};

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

    // The scripted player is bounded by game time; the frame guard only catches a game that
    // stopped its clock for good (paused with nobody to resume it).
    GameLoopRules rules;
    rules.frameLimit = line.frames.value_or(
        line.autoplay ? static_cast<long long>(line.maxGameTime * 60.0 * 4.0) : kDefaultFrameLimit);
    HeadlessFrames frames(rt);
    GameLoop loop(rt, line, *plan, script, input, line.autoplay, rules, std::cout, std::cerr);
    return loop.run(frames);
}

}  // namespace app
