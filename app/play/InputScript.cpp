/*
 * Turns the text of an input script into a list of events, then feeds the due ones to a
 * ScriptedInput frame by frame. load reads the file and passes its text to parse, which gives up
 * at the first mistake, so a caller gets a whole script or none. apply scans the list on each
 * call; applied_ runs parallel to events_ and marks what has been done, so an event fires at most
 * once. The list keeps file order and is not sorted by time or frame.
 */
#include "app/play/InputScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/ScriptedInput.h"
#include "engine/services/AtomicFile.h"

namespace app {

namespace {

// Axis values are small (a stick's -1..1, a mouse's few hundred counts a frame); the bound
// keeps the conversion to float exact in range.
constexpr double kMostAxisValue = 1'000'000.0;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The whole word has to be used up, so "0.5x" is refused, and so is "+1", since from_chars takes
// no leading plus. "inf" and "nan" do convert, which is why isfinite is checked as well. out may
// have been written even when this returns false.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

// Reads whole numbers only: for "1.5" the conversion stops at the dot, before the end, and the
// word is refused. A number too large for long long comes back as an error in ec.
bool parseFrame(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && out >= 1;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file,
                                             std::string& error) {
    // A FIFO or folder at the path is refused rather than waited on.
    const std::optional<std::string> text = engine::AtomicFile::read(file);
    if (!text) {
        error = "cannot read the input script '" + file.string() + "'";
        return std::nullopt;
    }
    return parse(*text, file.string(), error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // Builds the error with the current line number and returns nullopt, so that `return
        // fail(...)` leaves parse at once and drops the events read so far.
        auto fail = [&](const std::string& message) {
            error = source + ":" + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        };
        // The cut is made before splitting, so '#' ends the line even inside a word; a key, axis
        // or button path containing '#' cannot be written. A line with nothing but a comment
        // becomes empty and is skipped, but it has already been counted, which keeps later line
        // numbers right.
        if (const auto hash = raw.find('#'); hash != std::string::npos)
            raw.erase(hash);
        const std::vector<std::string> w = words(raw);
        if (w.empty())
            continue;
        // Trigger, its value and the action are the least an event needs. This check also keeps
        // the subtraction for argCount below from wrapping round.
        if (w.size() < 3)
            return fail("expected 'time SECONDS ACTION ...' or 'frame N ACTION ...'");

        InputEvent e;
        e.line = lineNumber;
        if (w[0] == "time") {
            e.trigger = InputEvent::Trigger::GameTime;
            if (!parseNumber(w[1], e.time) || e.time < 0.0)
                return fail("'" + w[1] + "' is not a time in seconds (0 or more)");
        } else if (w[0] == "frame") {
            e.trigger = InputEvent::Trigger::Frame;
            if (!parseFrame(w[1], e.frame))
                return fail("'" + w[1] + "' is not a frame number (1 or more)");
        } else {
            return fail("unknown trigger '" + w[0] + "' (time, frame)");
        }

        const std::string& action = w[2];
        const std::size_t argCount = w.size() - 3;
        // The count is checked first because w[3] exists only when there is an argument. A name
        // that maps to None is refused like an unknown one, so a key event carries a real key.
        auto keyArg = [&]() -> bool {
            if (argCount != 1)
                return false;
            const auto key = engine::keyFromName(w[3]);
            if (!key || *key == engine::KeyCode::None)
                return false;
            e.key = *key;
            return true;
        };
        if (action == "press" || action == "release" || action == "tap") {
            // Tap is what remains after the two comparisons, so another word added to the
            // condition above needs its own arm here.
            e.action = action == "press"     ? InputEvent::Action::Press
                       : action == "release" ? InputEvent::Action::Release
                                             : InputEvent::Action::Tap;
            if (!keyArg())
                return fail(action + " needs one key name (e.g. Mouse0, C, Tab, LeftShift)" +
                            (argCount == 1 ? ", not '" + w[3] + "'" : ""));
        } else if (action == "axis") {
            e.action = InputEvent::Action::Axis;
            if (argCount < 2)
                return fail("axis needs a name and a value, e.g. 'axis Mouse X 0.5'");
            double v = 0.0;
            // The value is the last word, as the axis name itself may have several. 'frame 90 axis
            // Mouse X 0.25' has three arguments: the name "Mouse X" and the value 0.25.
            if (!parseNumber(w.back(), v) || std::fabs(v) > kMostAxisValue)
                return fail("'" + w.back() + "' is not an axis value (from -1000000 to 1000000)");
            // Joins the name again with single spaces, stopping before the last word, which is the
            // value.
            for (std::size_t i = 3; i + 1 < w.size(); ++i)
                e.axis += (e.axis.empty() ? "" : " ") + w[i];
            e.value = static_cast<float>(v);
        } else if (action == "clear") {
            e.action = InputEvent::Action::ClearAxis;
            if (argCount < 1)
                return fail("clear needs an axis name");
            // There is no value here, so the name runs to the end of the line.
            for (std::size_t i = 3; i < w.size(); ++i)
                e.axis += (e.axis.empty() ? "" : " ") + w[i];
        } else if (action == "click") {
            e.action = InputEvent::Action::Click;
            if (argCount < 1)
                return fail(
                    "click needs the path of a button, e.g. 'click Main Menu Canvas/Play "
                    "Button'");
            // The button's path travels in the axis field. Runs of spaces or tabs in it shrink to
            // one space, so a path with two spaces in a row cannot be expressed.
            for (std::size_t i = 3; i < w.size(); ++i)
                e.axis += (e.axis.empty() ? "" : " ") + w[i];
        } else if (action == "releaseall" || action == "quit" || action == "focus-lost" ||
                   action == "focus-regained") {
            // ReleaseAll is the remaining case, so a word added to the condition above without an
            // arm here would release everything.
            e.action = action == "quit"             ? InputEvent::Action::Quit
                       : action == "focus-lost"     ? InputEvent::Action::FocusLost
                       : action == "focus-regained" ? InputEvent::Action::FocusRegained
                                                    : InputEvent::Action::ReleaseAll;
            if (argCount != 0)
                return fail(action + " takes no arguments");
        } else {
            return fail("unknown action '" + action +
                        "' (press, release, tap, axis, clear, releaseall, focus-lost, "
                        "focus-regained, click, quit)");
        }
        script.events_.push_back(std::move(e));
    }
    // Sized once the list is complete, because apply uses one index for both vectors.
    script.applied_.assign(script.events_.size(), false);
    return script;
}

bool InputScript::apply(long long frame, double gameTime, engine::ScriptedInput& input,
                        const FocusChange& onFocus, const ClickButton& onClick) {
    // A quit does not end the loop: other events due in the same call are still applied. The flag
    // is local, so true is returned by the call that applies the quit and not by later ones; the
    // caller has to act on it then.
    bool quit = false;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (applied_[i])
            continue;
        const InputEvent& e = events_[i];
        // Being late is enough, so an event whose exact frame or time was passed over still fires
        // at the next call. The 1e-9 absorbs rounding in summed frame times: ten steps of 0.1 add
        // up to slightly less than 1.0, yet 'time 1' is due.
        const bool due =
            e.trigger == InputEvent::Trigger::Frame ? frame >= e.frame : gameTime >= e.time - 1e-9;
        if (!due)
            continue;
        // Marked whatever the action turns out to do, so a focus or click event without a callback
        // also counts and finished() can still become true.
        applied_[i] = true;
        ++appliedCount_;
        switch (e.action) {
            case InputEvent::Action::Press:
                input.press(e.key);
                break;
            case InputEvent::Action::Release:
                input.release(e.key);
                break;
            case InputEvent::Action::Tap:
                input.tap(e.key);
                break;
            case InputEvent::Action::Axis:
                input.setAxis(e.axis, e.value);
                break;
            case InputEvent::Action::ClearAxis:
                input.clearAxis(e.axis);
                break;
            case InputEvent::Action::ReleaseAll:
                input.releaseAll();
                break;
            case InputEvent::Action::FocusLost:
            case InputEvent::Action::FocusRegained:
                if (onFocus)
                    onFocus(e.action == InputEvent::Action::FocusRegained);
                break;
            case InputEvent::Action::Click:
                if (onClick)
                    onClick(e.axis, e.line);
                break;
            case InputEvent::Action::Quit:
                quit = true;
                break;
        }
    }
    return quit;
}

}  // namespace app
