// Keyboard, mouse and controller events as the game's keys and axes.

#include "app/window/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/core/Input.h"
#include "tests/app/window/SdlTestEvents.h"
#include "tests/engine/core/TestRuntime.h"
#include "tests/support/CaseName.h"

namespace app::window {
namespace {

using engine::KeyCode;

// Follows device events from SDL into the game's input. The simpler tests pass events straight to
// an SdlInputSource and poll() them into an InputState. The queue tests push them through SDL's
// own queue into a source owned by a runtime, then run a frame and ask the runtime's Input.
// Handling an event changes what the source holds, and the game sees the change at the next poll.
// The small builders below fill in the event fields the tests need.
constexpr auto key = tests::sdlKey;

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode game;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "SDL key '" << SDL_GetKeyName(c.sdl) << "' as " << engine::keyName(c.game);
}

class KeyMappingTest : public ::testing::TestWithParam<KeyCase> {};

// The same source takes both the press and the release, with a poll after each, so the second half
// also shows that a held key does not stick.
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
    // The screen height is needed to turn SDL's y, which grows downwards, into the game's, which
    // grows upwards.
    source.setScreen(600, 1.0f);
    source.setMouseLooks(true);  // the window has captured the mouse
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 30;
    e.motion.yrel = -10;  // up on screen
    e.motion.x = 100;
    e.motion.y = 50;
    source.handleEvent(e);
    // Sent twice so that the expected axes prove motion is summed between polls and not replaced
    // by the latest event.
    source.handleEvent(e);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 100;
    b.button.y = 50;
    source.handleEvent(b);

    engine::InputState state;
    source.poll(state);
    // Two moves of 30 give 60 pixels, and at 0.1 per pixel that is 6. The vertical moves sum to
    // -20, and the sign is turned so that moving up gives +2.
    EXPECT_FLOAT_EQ(state.axes["Mouse X"], 6.0f);
    EXPECT_FLOAT_EQ(state.axes["Mouse Y"], 2.0f);
    EXPECT_TRUE(state.isHeld(KeyCode::Mouse1));
    EXPECT_FALSE(state.isHeld(KeyCode::Mouse0));
    // 50 pixels from the top of a 600-pixel screen is 550 from the bottom.
    EXPECT_EQ(state.mousePosition, (engine::Vec2{100.0f, 550.0f}));
    // Keys drive the movement axes while no stick is pushed.
    EXPECT_EQ(state.axes.count("Horizontal"), 0u);

    // Motion is per frame.
    source.poll(state);
    EXPECT_FLOAT_EQ(state.axes["Mouse X"], 0.0f);
    // Motion starts again from zero after a poll, but a button stays held until its release
    // arrives.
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
    // The largest value a stick axis can report, which becomes exactly 1 on the game's axis.
    stick.caxis.value = 32767;
    source.handleEvent(stick);
    engine::InputState state;
    source.poll(state);
    // Asserted before the release, since the checks below would prove nothing if the stick had not
    // been taken in.
    ASSERT_FLOAT_EQ(state.axes["Horizontal"], 1.0f);
    source.releaseAll();
    source.poll(state);
    EXPECT_FALSE(state.isHeld(KeyCode::W));
    EXPECT_FALSE(state.isHeld(KeyCode::Mouse0));
    // The axis is absent, not zero: an entry would stand for a pushed stick and keep the keys from
    // driving the movement.
    EXPECT_EQ(state.axes.count("Horizontal"), 0u);
}

// Events go the way the window's do: pushed onto SDL's queue, taken off it with
// SDL_PollEvent and handed to the source, then a frame of a runtime that reads the source.
class SdlEventQueueTest : public ::testing::Test {
  protected:
    SdlEventQueueTest() {
        auto owned = std::make_unique<SdlInputSource>();
        // The plain pointer is taken before ownership moves into the config, and the tests go on
        // feeding the source through it. It is good for as long as rt lives.
        source = owned.get();
        engine::RuntimeConfig config;
        config.input = std::move(owned);
        // The runtime is built in place here because its config has to be filled in first, which
        // is why rt is an optional.
        rt.emplace(std::move(config));
    }
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "no SDL events: " << SDL_GetError();
        // SDL's queue is shared by the whole process, so events left over from starting up or from
        // an earlier test are thrown away.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // TearDown also runs when SetUp has skipped the test. The check keeps a failed start from
        // being paired with a quit.
        if (SDL_WasInit(SDL_INIT_EVENTS))
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // The events, all between two frames, and then the frame.
    void frameWith(std::vector<SDL_Event> events) {
        // A failed ASSERT leaves this helper and not the calling test, so the test would go on
        // without its frame.
        for (SDL_Event& e : events)
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event e;
        // The queue is emptied before the frame runs, so the frame's poll sees all the pushed
        // events at once.
        while (SDL_PollEvent(&e))
            source->handleEvent(e);
        rt->frames(1);
    }
    const engine::Input& input() { return rt->rt().input(); }

    SdlInputSource* source = nullptr;  // owned by the runtime
    std::optional<engine::test::TestRuntime> rt;
};

SDL_Event mouseButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

constexpr auto padButton = tests::sdlPadButton;

// The instance id -1 matches what a source holds while no controller is open; with another id the
// event would not be taken as its own.
SDL_Event padAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = -1;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event motion(int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

// One control as a pair of events. The pair need not be a button: the trigger row uses an axis at
// 32767 for down and at 0 for up.
struct QuickPress {
    const char* name;
    SDL_Event down;
    SDL_Event up;
    KeyCode key;
    // Handed to setNavigating() before any event, because pad button A is Return in the menus and
    // Mouse0 in play.
    bool navigating = false;
};
void PrintTo(const QuickPress& c, std::ostream* os) {
    *os << c.name << " as " << engine::keyName(c.key);
}

class QuickPressTest : public SdlEventQueueTest,
                       public ::testing::WithParamInterface<QuickPress> {};

TEST_P(QuickPressTest, APressAndReleaseBetweenTwoFramesAreBothSeenInTheNextFrame) {
    const QuickPress& c = GetParam();
    source->setNavigating(c.navigating);
    frameWith({c.down, c.up});
    // The key is already up when the frame polls. Comparing the held state of two frames would
    // show no change, so the press has to be remembered from the event itself.
    EXPECT_TRUE(input().getKeyDown(c.key));
    EXPECT_TRUE(input().getKeyUp(c.key));
    EXPECT_FALSE(input().getKey(c.key));  // as the last event left it
    frameWith({});
    // An edge lasts for one frame; an empty frame must clear both.
    EXPECT_FALSE(input().getKeyDown(c.key));
    EXPECT_FALSE(input().getKeyUp(c.key));

    // Up and down again between two frames: held after them, and both edges seen.
    frameWith({c.down});
    // The key is held before and after this frame, so again the held state alone would hide that
    // it was let go and pressed once more.
    frameWith({c.up, c.down});
    EXPECT_TRUE(input().getKeyUp(c.key));
    EXPECT_TRUE(input().getKeyDown(c.key));
    EXPECT_TRUE(input().getKey(c.key));
    frameWith({});
    EXPECT_TRUE(input().getKey(c.key));
    EXPECT_FALSE(input().getKeyDown(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, QuickPressTest,
    ::testing::Values(
        QuickPress{"KeyC", key(SDLK_c, true), key(SDLK_c, false), KeyCode::C},
        QuickPress{"KeyEscape", key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false), KeyCode::Escape},
        QuickPress{"KeyReturn", key(SDLK_RETURN, true), key(SDLK_RETURN, false), KeyCode::Return},
        QuickPress{"LeftMouseButton", mouseButton(SDL_BUTTON_LEFT, true),
                   mouseButton(SDL_BUTTON_LEFT, false), KeyCode::Mouse0},
        QuickPress{"RightMouseButton", mouseButton(SDL_BUTTON_RIGHT, true),
                   mouseButton(SDL_BUTTON_RIGHT, false), KeyCode::Mouse1},
        QuickPress{"PadX", padButton(SDL_CONTROLLER_BUTTON_X, true),
                   padButton(SDL_CONTROLLER_BUTTON_X, false), KeyCode::C},
        QuickPress{"PadStart", padButton(SDL_CONTROLLER_BUTTON_START, true),
                   padButton(SDL_CONTROLLER_BUTTON_START, false), KeyCode::Escape},
        QuickPress{"PadRightTrigger", padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
                   padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0), KeyCode::Mouse0},
        QuickPress{"PadAInTheMenus", padButton(SDL_CONTROLLER_BUTTON_A, true),
                   padButton(SDL_CONTROLLER_BUTTON_A, false), KeyCode::Return, true}),
    engine::test::NameFromField<&QuickPress::name>{});

TEST_F(SdlEventQueueTest, KeyRepeatsAreNotPresses) {
    frameWith({key(SDLK_c, true)});
    SDL_Event repeat = key(SDLK_c, true);
    // SDL sets this on the key-down events it sends while a key stays pressed. Without the check
    // for it, a held key would count as pressed again and again.
    repeat.key.repeat = 1;
    frameWith({repeat, repeat});
    EXPECT_TRUE(input().getKey(KeyCode::C));
    EXPECT_FALSE(input().getKeyDown(KeyCode::C));
}

TEST_F(SdlEventQueueTest, TheMouseTurnsTheViewOnlyWhileItLooks) {
    // A free pointer (the pause screen, the menus) moves without turning anything.
    frameWith({motion(30, -10), motion(20, 0)});
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input().getAxis("Mouse Y"), 0.0f);

    source->setMouseLooks(true);  // captured
    frameWith({motion(30, -10), motion(20, 0)});
    // The moves sum to 50 across and -10 down, so at 0.1 per pixel the axes read 5 and 1.
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse Y"), 1.0f);

    // Motion taken while captured but not yet read is dropped when the mouse is let go.
    SDL_Event e = motion(40, 40);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // The events are drained by hand, without a frame, so the 40 pixels are still waiting in the
    // source when the mouse is let go.
    while (SDL_PollEvent(&e))
        source->handleEvent(e);
    source->setMouseLooks(false);
    frameWith({motion(15, 15)});
    // Zero rules out both the 40 pixels left from before and the 15 that came with the pointer
    // free.
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input().getAxis("Mouse Y"), 0.0f);
}

TEST(SdlInputSourceTest, UnknownKeysAreIgnored) {
    // A key the game has no code for gives an empty optional, and its event then leaves nothing
    // held.
    EXPECT_FALSE(SdlInputSource::keyFor(SDLK_KP_PLUS).has_value());
    SdlInputSource source;
    source.handleEvent(key(SDLK_KP_PLUS, true));
    engine::InputState state;
    source.poll(state);
    EXPECT_TRUE(state.held.none());
}

}  // namespace
}  // namespace app::window
