/*
 * Checks how the text of an input script becomes timed events and when those events take effect.
 * Text goes through parse (or load, for a file) and yields either a script or an error message;
 * apply then hands the events that are due to a ScriptedInput or to the focus and click callbacks,
 * and returns true when a quit is among them. The tests pass frame numbers and game times to apply
 * by hand, so no runtime is needed, and read the keys and axes back by polling. The script
 * remembers what it has applied, so the order of the apply calls within a test matters.
 */
#include "app/play/InputScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/InputState.h"
#include "engine/core/ScriptedInput.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace app::test {
namespace {

using engine::KeyCode;

// Polling is not a pure read: it also ends a tap. To check several keys or axes of the same
// moment, keep the returned state rather than calling this again.
engine::InputState snapshot(engine::ScriptedInput& input) {
    engine::InputState state;
    input.poll(state);
    return state;
}

TEST(InputScriptTest, ReadsEveryActionWithCommentsAndBlankLines) {
    std::string error;
    const auto script = InputScript::parse(R"(# walk to the door and spray
time 0     axis Vertical 1
time 1.5   axis Mouse X -0.25   # axis names may hold spaces

frame 100  press Mouse0
frame 160  release Mouse0
time 3     tap C
time 3     clear Mouse X
time 4     releaseall
time 9     quit
)",
                                           "walk.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].action, InputEvent::Action::Axis);
    EXPECT_EQ(e[0].axis, "Vertical");
    EXPECT_FLOAT_EQ(e[0].value, 1.0f);
    // The last word is the value and what stands before it is the axis name: "axis Mouse X -0.25"
    // gives "Mouse X" and -0.25, with the trailing comment cut off.
    EXPECT_EQ(e[1].axis, "Mouse X");
    EXPECT_FLOAT_EQ(e[1].value, -0.25f);
    EXPECT_DOUBLE_EQ(e[1].time, 1.5);
    EXPECT_EQ(e[2].trigger, InputEvent::Trigger::Frame);
    EXPECT_EQ(e[2].frame, 100);
    EXPECT_EQ(e[2].key, KeyCode::Mouse0);
    EXPECT_EQ(e[2].line, 5);
    EXPECT_EQ(e[3].action, InputEvent::Action::Release);
    EXPECT_EQ(e[4].action, InputEvent::Action::Tap);
    EXPECT_EQ(e[4].key, KeyCode::C);
    EXPECT_EQ(e[5].action, InputEvent::Action::ClearAxis);
    EXPECT_EQ(e[5].axis, "Mouse X");
    EXPECT_EQ(e[6].action, InputEvent::Action::ReleaseAll);
    EXPECT_EQ(e[7].action, InputEvent::Action::Quit);
}

// A line that parse must refuse, and the piece of the error message that shows it was refused for
// the right reason.
struct BadLine {
    std::string text;
    std::string mentions;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << "'" << c.text << "' (naming " << c.mentions << ")";
}

class InputScriptRefusesTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptRefusesTest, NamingTheFileAndLine) {
    std::string error;
    // The bad line is the third; the first two are fine.
    const std::string text = "# ok\ntime 1 press Mouse0\n" + GetParam().text + "\ntime 2 quit\n";
    EXPECT_FALSE(InputScript::parse(text, "s.txt", error));
    EXPECT_NE(error.find("s.txt:3:"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// Quotes in the expected text pin the whole offending word: "'focus'" would not match a message
// about 'focus-lost'. Frames count from 1, so 0 is refused, while time 0 is valid; fractions are
// for times only. The test names come from the text field and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptRefusesTest,
    ::testing::Values(
        BadLine{"time 1", "expected"}, BadLine{"at 1 press C", "'at'"},
        BadLine{"time -1 press C", "'-1'"}, BadLine{"time soon press C", "'soon'"},
        BadLine{"time nan press C", "'nan'"}, BadLine{"frame 0 press C", "'0'"},
        BadLine{"frame 2.5 press C", "'2.5'"}, BadLine{"time 1 press Banana", "'Banana'"},
        BadLine{"time 1 press C D", "one key"}, BadLine{"time 1 hold C", "'hold'"},
        BadLine{"time 1 axis Vertical", "name and a value"},
        BadLine{"time 1 axis Vertical fast", "'fast'"}, BadLine{"time 1 clear", "clear needs"},
        BadLine{"time 1 quit now", "no arguments"},
        BadLine{"time 1 focus-lost now", "no arguments"},
        BadLine{"time 1 focus-regained 2", "no arguments"}, BadLine{"time 1 focus", "'focus'"},
        BadLine{"time 1 click", "click needs the path"}),
    engine::test::NameFromField<&BadLine::text>{});

TEST(InputScriptTest, AFileThatCannotBeReadIsNamed) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/korvane/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/korvane/script.txt"), std::string::npos) << error;
}

TEST(InputScriptTest, LoadsFromAFile) {
    engine::test::TempFolder folder{"inputscript"};
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(folder / "s.txt") << "frame 1 press Tab\n";
    std::string error;
    const auto script = InputScript::load(folder / "s.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 1u);
}

// Frame and time events mix here, so an event that is not yet due must not hold back a later one:
// at frame 3 and 0.4 s the axis event fires although the press at 0.5 s, written above it, still
// waits.
TEST(InputScriptTest, AppliesEventsWhenTheirFrameOrGameTimeIsReached) {
    std::string error;
    auto script = InputScript::parse(
        "time 0.5 press Mouse0\n"
        "frame 3 axis Horizontal -1\n"
        "time 1 release Mouse0\n"
        "frame 4 tap C\n"
        "time 2 quit\n",
        "s", error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput input;

    EXPECT_FALSE(script->apply(1, 0.0, input));
    EXPECT_FALSE(snapshot(input).isHeld(KeyCode::Mouse0));
    // Game time stood still (paused) while frames went on: frame events still fire.
    EXPECT_FALSE(script->apply(3, 0.4, input));
    auto state = snapshot(input);
    EXPECT_FALSE(state.isHeld(KeyCode::Mouse0));
    EXPECT_FLOAT_EQ(state.axes.at("Horizontal"), -1.0f);

    // Both limits are inclusive: frame 4 at exactly 0.5 s makes the tap and the press due in one
    // call.
    EXPECT_FALSE(script->apply(4, 0.5, input));
    state = snapshot(input);
    EXPECT_TRUE(state.isHeld(KeyCode::Mouse0));
    EXPECT_TRUE(state.isHeld(KeyCode::C));
    // A tap lasts one snapshot.
    EXPECT_FALSE(snapshot(input).isHeld(KeyCode::C));

    // A late frame applies everything that became due, in file order.
    EXPECT_TRUE(script->apply(40, 2.5, input));
    EXPECT_FALSE(snapshot(input).isHeld(KeyCode::Mouse0));
    EXPECT_TRUE(script->finished());
    // Applied events never fire again.
    input.press(KeyCode::Mouse0);
    // False although the quit time is long past: a quit is reported once. The release is not
    // repeated either, so the key pressed by hand stays held.
    EXPECT_FALSE(script->apply(41, 3.0, input));
    EXPECT_TRUE(snapshot(input).isHeld(KeyCode::Mouse0));
}

TEST(InputScriptTest, FocusEventsGoToTheFocusHandlerInFileOrderWhenDue) {
    std::string error;
    auto script = InputScript::parse(
        "time 1 focus-lost   # to the background\n"
        "frame 2 press Tab\n"
        "time 3 focus-regained\n"
        "time 3 focus-lost\n",
        "s", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events()[0].action, InputEvent::Action::FocusLost);
    EXPECT_EQ(script->events()[2].action, InputEvent::Action::FocusRegained);
    engine::ScriptedInput input;
    std::vector<bool> told;
    // The handler gets true for focus regained and false for focus lost.
    const InputScript::FocusChange onFocus = [&](bool focused) { told.push_back(focused); };

    EXPECT_FALSE(script->apply(1, 0.9, input, onFocus));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(script->apply(2, 1.0, input, onFocus));
    EXPECT_EQ(told, std::vector<bool>{false});
    // Focus events are no input: the key is the only thing the snapshot holds.
    EXPECT_TRUE(snapshot(input).isHeld(KeyCode::Tab));
    // Two events share the time 3 s, and one call delivers both, regained before lost, as the file
    // lists them.
    EXPECT_FALSE(script->apply(3, 3.0, input, onFocus));
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(script->finished());
}

TEST(InputScriptTest, ClicksCarryTheWholePathToTheClickHandler) {
    std::string error;
    auto script = InputScript::parse(
        "time 0.5 click Level Selection Canvas/Selection Panel/Back Button  # spaces kept\n", "s",
        error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput input;
    std::vector<std::pair<std::string, int>> clicks;
    // The line number passed along lets the receiver name the script line when the path leads to
    // no button.
    const InputScript::ClickButton onClick = [&](const std::string& path, int line) {
        clicks.emplace_back(path, line);
    };
    // The empty braces stand for the focus handler, which this script does not need.
    EXPECT_FALSE(script->apply(1, 0.4, input, {}, onClick));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(script->apply(2, 0.5, input, {}, onClick));
    ASSERT_EQ(clicks.size(), 1u);
    // The path runs to the end of the line, inner spaces included; the comment and the blanks
    // before it are dropped.
    EXPECT_EQ(clicks[0].first, "Level Selection Canvas/Selection Panel/Back Button");
    EXPECT_EQ(clicks[0].second, 1);
}

// A dropped event still counts as applied: the quit after it in the same frame is reached, and the
// script ends up finished.
TEST(InputScriptTest, FocusEventsWithoutAHandlerAreDropped) {
    std::string error;
    auto script = InputScript::parse("frame 1 focus-lost\nframe 1 quit\n", "s", error);
    ASSERT_TRUE(script) << error;
    engine::ScriptedInput input;
    EXPECT_TRUE(script->apply(1, 0.0, input));
    EXPECT_TRUE(script->finished());
}

}  // namespace
}  // namespace app::test
