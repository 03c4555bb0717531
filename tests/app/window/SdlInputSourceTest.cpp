// Keyboard, mouse and controller events as the game's keys and axes.

#include "app/window/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/CaseName.h"

namespace app::window {
namespace {

using engine::KeyCode;

SDL_Event key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode game;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "SDL key '" << SDL_GetKeyName(c.sdl) << "' as " << engine::keyName(c.game);
}

class KeyMappingTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMappingTest, TheKeysTheGameReadsAreHeld) {
    SdlInputSource source;
    engine::InputState state;
    source.handleEvent(key(GetParam().sdl, true));
    source.poll(state);
    EXPECT_TRUE(state.isHeld(GetParam().game));
    source.handleEvent(key(GetParam().sdl, false));
    source.poll(state);
    EXPECT_FALSE(state.isHeld(GetParam().game));
}

INSTANTIATE_TEST_SUITE_P(
    GameKeys, KeyMappingTest,
    ::testing::Values(KeyCase{SDLK_w, KeyCode::W}, KeyCase{SDLK_a, KeyCode::A},
                      KeyCase{SDLK_s, KeyCode::S}, KeyCase{SDLK_d, KeyCode::D},
                      KeyCase{SDLK_UP, KeyCode::UpArrow}, KeyCase{SDLK_LEFT, KeyCode::LeftArrow},
                      KeyCase{SDLK_c, KeyCode::C}, KeyCase{SDLK_TAB, KeyCode::Tab},
                      KeyCase{SDLK_LSHIFT, KeyCode::LeftShift},
                      KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_5, KeyCode::Alpha5},
                      KeyCase{SDLK_F12, KeyCode::F12}),
    [](const auto& info) { return engine::test::caseName(engine::keyName(info.param.game)); });

TEST(SdlInputSourceTest, MouseButtonsAndMotionBecomeKeysLookAxesAndPosition) {
    SdlInputSource source;
    source.setScreen(600, 1.0f);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 30;
    e.motion.yrel = -10;  // up on screen
    e.motion.x = 100;
    e.motion.y = 50;
    source.handleEvent(e);
    source.handleEvent(e);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 100;
    b.button.y = 50;
    source.handleEvent(b);

    engine::InputState state;
    source.poll(state);
    EXPECT_FLOAT_EQ(state.axes["Mouse X"], 6.0f);
    EXPECT_FLOAT_EQ(state.axes["Mouse Y"], 2.0f);
    EXPECT_TRUE(state.isHeld(KeyCode::Mouse1));
    EXPECT_FALSE(state.isHeld(KeyCode::Mouse0));
    EXPECT_EQ(state.mousePosition, (engine::Vec2{100.0f, 550.0f}));
    // Keys drive the movement axes while no stick is pushed.
    EXPECT_EQ(state.axes.count("Horizontal"), 0u);

    // Motion is per frame.
    source.poll(state);
    EXPECT_FLOAT_EQ(state.axes["Mouse X"], 0.0f);
    EXPECT_TRUE(state.isHeld(KeyCode::Mouse1));
}

TEST(SdlInputSourceTest, ReleaseAllLetsGoOfEverything) {
    SdlInputSource source;
    source.handleEvent(key(SDLK_w, true));
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    source.handleEvent(b);
    // A stick pushed right; with no controller open, the source takes the events of the
    // instance id it holds then (-1).
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.which = -1;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stick.caxis.value = 32767;
    source.handleEvent(stick);
    engine::InputState state;
    source.poll(state);
    ASSERT_FLOAT_EQ(state.axes["Horizontal"], 1.0f);
    source.releaseAll();
    source.poll(state);
    EXPECT_FALSE(state.isHeld(KeyCode::W));
    EXPECT_FALSE(state.isHeld(KeyCode::Mouse0));
    EXPECT_EQ(state.axes.count("Horizontal"), 0u);
}

TEST(SdlInputSourceTest, UnknownKeysAreIgnored) {
    EXPECT_FALSE(SdlInputSource::keyFor(SDLK_KP_PLUS).has_value());
    SdlInputSource source;
    source.handleEvent(key(SDLK_KP_PLUS, true));
    engine::InputState state;
    source.poll(state);
    EXPECT_TRUE(state.held.none());
}

}  // namespace
}  // namespace app::window
