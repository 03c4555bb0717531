/*
 * Drives one run of the game from its start to its closing line. run() calls play(), which
 * optionally runs an opening frame, loads the first scene and then repeats a fixed cycle: limits,
 * front-end events, input script, scripted player, frame. Both share frames_, which counts the
 * opening frame as well, and the status play() returns: 2 leaves at once, while 0 and 1 go on to
 * the report and the shutdown.
 */
#include "app/GameLoop.h"

#include <ostream>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/Application.h"
#include "engine/ui/UiEvents.h"

namespace app {

namespace {

// A script's click: the button at that path (in the scene or among the kept objects) is
// pressed as a finger would press it; one line on the error stream when it cannot be.
void clickScriptButton(engine::Runtime& runtime, const std::string& path, int line,
                       std::ostream& err) {
    // The active scene is searched first, so its object wins when a kept object has the same path.
    engine::SceneObject* object = runtime.activeScene().find(path);
    if (!object)
        object = runtime.persistentScene().find(path);
    if (!object) {
        err << "korvane-wash: script line " << line << ": no object '" << path << "' to click\n";
        return;
    }
    if (!engine::UiEvents::of(runtime).press(*object))
        err << "korvane-wash: script line " << line << ": '" << path << "' cannot be clicked now\n";
}

// Going to the background as a phone does it: focus goes first and the pause follows; coming
// back, the pause ends and focus returns.
void changeFocus(engine::Runtime& runtime, bool focused) {
    if (focused) {
        runtime.setApplicationPaused(false);
        runtime.setApplicationFocus(true);
    } else {
        runtime.setApplicationFocus(false);
        runtime.setApplicationPaused(true);
    }
}

}  // namespace

GameLoop::GameLoop(engine::Runtime& runtime, const CommandLine& line, const StartPlan& plan,
                   std::optional<InputScript>& script, engine::ScriptedInput* input, bool autoplay,
                   GameLoopRules rules, std::ostream& out, std::ostream& err)
    : rt_(runtime),
      line_(line),
      plan_(plan),
      script_(script),
      input_(input),
      autoplay_(autoplay),
      rules_(std::move(rules)),
      out_(out),
      err_(err) {}

std::string GameLoop::doing() const {
    if (!rules_.saysWhatThePlayerWasDoing)
        return {};
    // Without a scripted player this stays empty, and the message then ends without a " while "
    // part.
    const std::string what = player_ ? player_->doing() : std::string();
    return what.empty() ? what : " while " + what;
}

int GameLoop::play(FrameHost& host) {
    if (plan_.straightToLevel) {
        requestResumeIfAsked(rt_, line_);
        startAnalyticsBeforeLevel(rt_);
        if (!addKitBeforeLevel(rt_, err_))
            return 2;
        host.runOpeningFrame();
        ++frames_;
    }
    rt_.loadScene(plan_.firstScene);
    // Number of the first frame run after the load: 1 in a plain run, 2 after an opening frame,
    // which has already raised frames_ to 1.
    const long long firstSceneFrame = frames_ + 1;
    if (autoplay_)
        player_.emplace(rt_, *input_, out_, plan_.straightToLevel);

    int status = 0;
    while (!rt_.app().quitRequested()) {
        // The opening frame uses up part of the limit: with a limit of 10, a straight-to-level run
        // has 9 frames left for this loop.
        if (rules_.frameLimit && frames_ >= *rules_.frameLimit)
            break;
        if (host.finished())
            break;
        host.beforeFrame();
        if (rt_.app().quitRequested())
            break;
        // The script is given the number of the frame about to run, counted from 1. When it ends
        // the run, that frame is neither run nor counted.
        if (script_ && script_->apply(
                           frames_ + 1, rt_.time().time(), *input_,
                           [this](bool focused) { changeFocus(rt_, focused); },
                           [this](const std::string& path, int line) {
                               clickScriptButton(rt_, path, line, err_);
                           })) {
            scriptQuit_ = true;
            break;
        }
        host.prepareFrame();
        if (player_)
            player_->beforeFrame();
        host.runFrame();
        ++frames_;
        if (frames_ == firstSceneFrame && !firstSceneStarted(rt_, plan_, line_, err_))
            return 2;
        if (player_) {
            player_->afterFrame();
            // Tested before the time limit, so a player that finishes on the very frame that
            // passes the limit still succeeds.
            if (rules_.playerEndsRun && played())
                break;
            if (rules_.playerEndsRun && rt_.time().time() > line_.maxGameTime) {
                out_ << "korvane-wash: autoplay gave up after " << line_.maxGameTime
                     << " s of game time" << doing() << "\n";
                status = 1;
                break;
            }
        }
        host.afterFrame();
    }
    // Reads the command line's flag rather than autoplay_, so a player the front end added by
    // itself cannot fail the run. The status test avoids a second message after giving up.
    if (line_.autoplay && rules_.unfinishedPlayFails && !played() && status == 0) {
        out_ << "korvane-wash: autoplay stopped after " << frames_
             << " frames without completing the level" << doing() << "\n";
        status = 1;
    }
    return status;
}

int GameLoop::run(FrameHost& host) {
    const int status = play(host);
    if (status == 2)
        return status;
    host.beforeShutdown();
    rt_.shutdown();
    // The clock and the quit flag are read after the shutdown, so the runtime object must outlive
    // this call.
    out_ << "korvane-wash: ran " << frames_ << " frames (" << rt_.time().time()
         << " s of game time)" << (rt_.app().quitRequested() ? ", the game quit" : "")
         << (scriptQuit_ ? ", the script ended the run" : "") << "\n";
    return status;
}

}  // namespace app
