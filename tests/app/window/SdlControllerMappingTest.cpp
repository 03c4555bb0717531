// The controller's buttons as the game's keys, in play and in the menus.

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/window/SdlInputSource.h"
#include "tests/support/CaseName.h"

namespace app::window {
namespace {

using engine::KeyCode;

// Checks the table that turns a controller's state into game keys. Each row names one button and
// the keys it should hold in play and in the menus, where an empty list means the button does
// nothing there. The test sets that button in a PadState, calls padKeys() once for each mode and
// compares the result through held(). No controller and no SDL events are involved, since
// padKeys() works from the state alone.
struct PadCase {
    SDL_GameControllerButton button;
    std::vector<KeyCode> inPlay;
    std::vector<KeyCode> inMenus;
};
void printKeys(const std::vector<KeyCode>& keys, std::ostream* os) {
    if (keys.empty())
        *os << "nothing";
    for (std::size_t i = 0; i < keys.size(); ++i)
        *os << (i ? " " : "") << engine::keyName(keys[i]);
}
// GoogleTest finds this overload by argument lookup and uses it to show the row when a check
// fails, so it has to stay in the namespace of PadCase.
void PrintTo(const PadCase& c, std::ostream* os) {
    *os << "pad button " << SDL_GameControllerGetStringForButton(c.button) << ": ";
    printKeys(c.inPlay, os);
    *os << " in play, ";
    printKeys(c.inMenus, os);
    *os << " in the menus";
}

class PadMappingTest : public ::testing::TestWithParam<PadCase> {};

// Walks the codes upwards, so the list comes out in ascending KeyCode order. An expected list with
// more than one key must be written in that order, or equal sets would compare as different.
std::vector<KeyCode> held(const std::bitset<engine::kKeyCodeCount>& keys) {
    std::vector<KeyCode> out;
    for (int code = 0; code < engine::kKeyCodeCount; ++code) {
        if (keys.test(static_cast<std::size_t>(code)))
            out.push_back(static_cast<KeyCode>(code));
    }
    return out;
}

TEST_P(PadMappingTest, EachButtonHoldsItsKeyInPlayAndInTheMenus) {
    SdlInputSource::PadState pad;
    // The bit index is SDL's own button number.
    pad.buttons.set(static_cast<std::size_t>(GetParam().button));
    EXPECT_EQ(held(SdlInputSource::padKeys(pad, false)), GetParam().inPlay);
    EXPECT_EQ(held(SdlInputSource::padKeys(pad, true)), GetParam().inMenus);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PadMappingTest,
    ::testing::Values(
        // A sprays in play and clicks the selected button in the menus, never both.
        PadCase{SDL_CONTROLLER_BUTTON_A, {KeyCode::Mouse0}, {KeyCode::Return}},
        PadCase{SDL_CONTROLLER_BUTTON_B, {KeyCode::Tab}, {KeyCode::Escape}},
        PadCase{SDL_CONTROLLER_BUTTON_X, {KeyCode::C}, {}},
        PadCase{SDL_CONTROLLER_BUTTON_Y, {KeyCode::Mouse1}, {}},
        PadCase{SDL_CONTROLLER_BUTTON_LEFTSTICK, {KeyCode::LeftShift}, {}},
        PadCase{SDL_CONTROLLER_BUTTON_START, {KeyCode::Escape}, {KeyCode::Escape}},
        PadCase{SDL_CONTROLLER_BUTTON_DPAD_UP, {KeyCode::UpArrow}, {KeyCode::UpArrow}},
        PadCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, {KeyCode::DownArrow}, {KeyCode::DownArrow}},
        PadCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, {KeyCode::LeftArrow}, {KeyCode::LeftArrow}},
        PadCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {KeyCode::RightArrow}, {KeyCode::RightArrow}},
        PadCase{SDL_CONTROLLER_BUTTON_BACK, {}, {}}),
    [](const auto& info) {
        // GoogleTest needs these names to be unique and free of spaces and punctuation, so the SDL
        // button name goes through caseName() first.
        return engine::test::caseName(SDL_GameControllerGetStringForButton(info.param.button));
    });

TEST(PadMapping, TriggersPlayOnly) {
    SdlInputSource::PadState pad;
    pad.rightTrigger = true;
    pad.leftTrigger = true;
    // Both triggers are held at once, which also shows that neither hides the other. Mouse0 comes
    // first because held() lists codes in ascending order.
    EXPECT_EQ(held(SdlInputSource::padKeys(pad, false)),
              (std::vector<KeyCode>{KeyCode::Mouse0, KeyCode::Mouse1}));
    EXPECT_TRUE(SdlInputSource::padKeys(pad, true).none());
}

TEST(PadMapping, KeypadEnterIsReturn) {
    EXPECT_EQ(SdlInputSource::keyFor(SDLK_KP_ENTER), KeyCode::Return);
}

}  // namespace
}  // namespace app::window
