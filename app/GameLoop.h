#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameHost.h"
#include "app/GameStart.h"
#include "app/play/InputScript.h"
#include "app/play/ScriptedPlayer.h"

namespace engine {
class Runtime;
class ScriptedInput;
}  // namespace engine

namespace app {

// How a front end's run ends and what it reports.
struct GameLoopRules {
    // The run ends after this many frames (none: only when the game quits).
    std::optional<long long> frameLimit;
    // Whether the scripted player's finishing ends the run and its game-time limit gives up
    // (the benchmark keeps it playing until its frames are timed).
    bool playerEndsRun = true;
    // Whether an --autoplay run that ends without finishing (the frame limit, a quit, the end
    // of the script) fails with a message.
    bool unfinishedPlayFails = true;
    // Whether the give-up and stop messages say what the scripted player was doing.
    bool saysWhatThePlayerWasDoing = true;
};

// The one run loop of the headless and the window front ends: the start (a straight-to-level
// run's opening frame, the first scene's load and its check), then frame by frame the input
// script, the scripted player's hands and the front end's frame, until the game quits, the
// script or the frame limit ends the run, or the scripted player finished or gave up; then
// the closing lines. The front end's own work goes through its FrameHost.
class GameLoop {
  public:
    // `input` receives the script's events and the scripted player's hands; it must be set
    // when there is a script or `autoplay`.
    GameLoop(engine::Runtime& runtime, const CommandLine& line, const StartPlan& plan,
             std::optional<InputScript>& script, engine::ScriptedInput* input, bool autoplay,
             GameLoopRules rules, std::ostream& out, std::ostream& err);

    // Plays until the run ends, then shuts the runtime down and prints the closing line.
    // Returns the exit status: 0; 1 when the scripted player gave up or did not finish; 2 when
    // the first scene did not load (the run stops there, without shutting down).
    int run(FrameHost& host);

    long long frames() const { return frames_; }

  private:
    // The frames until the run ends; the exit status so far (2: stop at once).
    int play(FrameHost& host);
    // " while <what the player was doing>", or "".
    std::string doing() const;
    bool played() const { return player_ && player_->finished(); }

    engine::Runtime& rt_;
    const CommandLine& line_;
    const StartPlan& plan_;
    std::optional<InputScript>& script_;
    engine::ScriptedInput* input_;
    const bool autoplay_;
    const GameLoopRules rules_;
    std::ostream& out_;
    std::ostream& err_;

    std::optional<ScriptedPlayer> player_;
    long long frames_ = 0;
    bool scriptQuit_ = false;
};

}  // namespace app
