/*
 * Builds a headless runtime for one level, puts scripted input and recorded audio in place before
 * the scene loads, then wraps the runtime in a driver. Tests advance play through that driver,
 * which untilPlayerInControl and spray use.
 */
#include "tests/content/HeadlessLevel.h"

#include <sstream>
#include <stdexcept>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/GamePlayHandler.h"

namespace content::test {

HeadlessLevel::HeadlessLevel(int level, const std::string& folder) : folder_(folder) {
    app::registerComponents();
    app::CommandLine line;
    line.headless = true;
    line.level = level;
    line.dataFolder = folder_.path() / "data";
    line.memoryMB = 3072;
    line.refreshRate = 60;
    runtime_ = app::makeRuntime(line, true);
    auto source = std::make_unique<engine::ScriptedInput>();
    // Taken before the move, which leaves `source` null; the runtime owns the object from then on.
    input_ = source.get();
    runtime_->setInputSource(std::move(source));
    recorder_ = &engine::AudioSystem::of(*runtime_).useBackend<engine::RecordingAudioBackend>();
    std::ostringstream err;
    const auto plan = app::planStart(*runtime_, level, err);
    // Throwing here skips the destructor, but members already built are still destroyed.
    if (!plan)
        throw std::runtime_error(err.str());
    runtime_->loadScene(plan->firstScene);
    driver_ = std::make_unique<engine::HeadlessDriver>(*runtime_);
}

HeadlessLevel::~HeadlessLevel() {
    // The driver was built on a reference to the runtime, so it goes first.
    driver_.reset();
    runtime_.reset();
}

bool HeadlessLevel::playerInControl() {
    // A missing handler or player counts as not in control.
    game::GamePlayHandler* handler = game::GamePlayHandler::Instance.get();
    engine::SceneObject* player = handler ? handler->Player.get() : nullptr;
    return handler && !handler->IsIntroPlaying() && player && player->activeInHierarchy();
}

bool HeadlessLevel::untilPlayerInControl() {
    // The limit is in frames: 600 at 60 a second make ten seconds.
    return driver_->runUntil([] { return playerInControl(); }, 60 * 10);
}

void HeadlessLevel::spray(double seconds) {
    input_->press(engine::KeyCode::Mouse0);
    // spray(1.5) therefore advances play by about 1.7 s in all.
    driver_->runSeconds(seconds);
    input_->release(engine::KeyCode::Mouse0);
    driver_->runSeconds(0.2);
}

}  // namespace content::test
