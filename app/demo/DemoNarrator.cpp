/*
 * Runs a scripted tour as a coroutine next to one delayed call, logging each step with frame, game
 * and real time. By game time the delayed call falls between the tour's first two waits, at 1.0
 * and 2.0 seconds.
 */
#include "app/demo/DemoNarrator.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"

namespace app {

void DemoNarrator::say(const std::string& text) const {
    const auto& t = runtime().time();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[frame %4lld  game %5.2fs  real %5.2fs] ",
                  static_cast<long long>(t.frameCount()), t.time(), t.unscaledTime());
    engine::Log::get().info(stamp + text);
}

void DemoNarrator::onStart() {
    say("demo: scene '" + object().scene().name() + "' started");
    invoke("Announce", 1.5);
    startRoutine(tour());
}

void DemoNarrator::Announce() {
    say("demo: delayed call 'Announce' ran after 1.5 s of game time");
}

engine::Routine DemoNarrator::tour() {
    co_await engine::WaitSeconds{1.0};
    // The reference is looked up again after each wait and may be null, in which case the step is
    // skipped.
    if (engine::SceneObject* s = spinner.get()) {
        say("demo: spinner turned to " +
            std::to_string(static_cast<int>(s->transform().localEulerAngles().y)) + " degrees");
    }
    co_await engine::WaitSeconds{1.0};
    say("demo: pausing (time scale 0) for 0.5 s of real time");
    runtime().time().setTimeScale(0.0);
    // This wait has to count real time: with the time scale at 0 game time stands still, so a
    // game-time wait would never end and the scale would never be restored.
    co_await engine::WaitRealSeconds{0.5};
    runtime().time().setTimeScale(1.0);
    say("demo: resumed");
    if (engine::SceneObject* s = spinner.get()) {
        const int receivers = s->sendMessage("Reverse");
        say("demo: message 'Reverse' reached " + std::to_string(receivers) + " component(s)");
    }
    co_await engine::WaitSeconds{1.0};
    say("demo: raising onFinished");
    onFinished.invoke();
    co_await engine::WaitEndOfFrame{};
    say("demo: done");
    if (quitWhenDone)
        runtime().app().quit();
}

}  // namespace app
