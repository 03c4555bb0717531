#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"

namespace engine {
class ScriptedInput;
}

namespace app {

// Timed input events read from a text file, for tests and reproducible sessions. The format
// is described in docs/INPUT_SCRIPTS.md: one event per line,
//
//   time 1.5  press Mouse0        game seconds since the run began
//   frame 90  axis Mouse X 0.25   frame number (the first frame is 1)
//   time 4    release Mouse0
//   time 30   quit
//
// with the actions press, release, tap (key), axis (name, value), clear (axis name),
// releaseall, focus-lost and focus-regained (the game goes to the background and comes back,
// as on a phone), click (a UI button by its object path, pressed as a finger would) and quit.
// '#' starts a comment.
struct InputEvent {
    enum class Trigger { GameTime, Frame };
    enum class Action {
        Press,
        Release,
        Tap,
        Axis,
        ClearAxis,
        ReleaseAll,
        FocusLost,
        FocusRegained,
        Click,
        Quit
    };

    Trigger trigger = Trigger::GameTime;
    double time = 0.0;    // seconds of game time, for GameTime
    long long frame = 0;  // frame number, for Frame
    Action action = Action::Press;
    engine::KeyCode key = engine::KeyCode::None;
    std::string axis;  // the axis name; for Click the button's object path
    float value = 0.0f;
    int line = 0;  // where it was written, for messages
};

class InputScript {
  public:
    // Reads a script; on a mistake returns nothing and sets error to a message naming the file
    // and line.
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> parse(const std::string& text, const std::string& source,
                                            std::string& error);

    const std::vector<InputEvent>& events() const { return events_; }

    // Told false when the game goes to the background, true when it comes back.
    using FocusChange = std::function<void(bool focused)>;
    // Told the object path of a button to click, and the script line that asks for it.
    using ClickButton = std::function<void(const std::string& path, int line)>;

    // Applies every event not yet applied that is due at the start of the given frame (frame
    // number and the game time the frame starts at), in file order; focus events go to
    // onFocus and clicks to onClick (each dropped without one). Returns true once a quit
    // event has been applied.
    bool apply(long long frame, double gameTime, engine::ScriptedInput& input,
               const FocusChange& onFocus = {}, const ClickButton& onClick = {});
    // Every event has been applied.
    bool finished() const { return appliedCount_ == events_.size(); }

  private:
    std::vector<InputEvent> events_;
    std::vector<bool> applied_;
    std::size_t appliedCount_ = 0;
};

}  // namespace app
