// Finger events of the window reaching the touch controls, the mouse events SDL makes up from
// touches dropped, and the mouse acting as a finger.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/window/SdlInputSource.h"
#include "engine/services/Application.h"
#include "engine/touch/TouchControls.h"
#include "tests/engine/core/TestRuntime.h"

namespace app::window {
namespace {

using Control = engine::TouchControls::Control;
using engine::KeyCode;

// Checks how finger and mouse events share the way to the game when touch controls are in use. The
// SdlInputSource takes the events and is wrapped by TouchControls, which is in turn the runtime's
// input source, so one frame carries an event through both layers. setTouch() links the source
// back to the controls, and its flag decides whether the mouse plays a finger too. Points in the
// tests are in screen pixels with y upwards, and the builders below convert them to SDL's form.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// SDL gives finger positions as fractions of the window, measured from the top left. On this
// screen the point (600, 450) becomes (0.75, 0.25).
SDL_Event finger(Uint32 type, SDL_FingerID id, engine::Vec2 screenPoint) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = screenPoint.x / kWidth;
    e.tfinger.y = 1.0f - screenPoint.y / kHeight;
    return e;
}

// Mouse positions are whole pixels from the top, so a height of 450 becomes y = 150. The last
// argument names the device: SDL_TOUCH_MOUSEID marks an event that SDL made from a touch, and the
// default 0 stands for a real mouse.
SDL_Event mouseButton(bool down, Uint8 button, engine::Vec2 screenPoint, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = static_cast<Sint32>(screenPoint.x);
    e.button.y = static_cast<Sint32>(kHeight - screenPoint.y);
    return e;
}

SDL_Event mouseMotion(engine::Vec2 screenPoint, int xrel, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = static_cast<Sint32>(screenPoint.x);
    e.motion.y = static_cast<Sint32>(kHeight - screenPoint.y);
    e.motion.xrel = xrel;
    return e;
}

class SdlTouchInputTest : public ::testing::Test {
  protected:
    SdlTouchInputTest() {
        // The screen size is set on the application as well as on the source: the controls are
        // laid out from one, and event points are converted with the other.
        rt->app().setScreenSize(kWidth, kHeight);
        auto source = std::make_unique<SdlInputSource>();
        // Both plain pointers are taken before the objects are moved away. The runtime owns the
        // controls and the controls own the source, so the pointers hold while rt lives.
        devices = source.get();
        devices->setScreen(kWidth, kHeight, 1.0f);
        auto controls = std::make_unique<engine::TouchControls>(rt.rt(), std::move(source));
        touch = controls.get();
        rt->setInputSource(std::move(controls));
        rt.frames(1);  // lays the controls out for the screen
    }

    const engine::Input& input() { return rt->input(); }

    engine::test::TestRuntime rt;
    SdlInputSource* devices = nullptr;       // owned by the touch controls
    engine::TouchControls* touch = nullptr;  // owned by the runtime
};

TEST_F(SdlTouchInputTest, FingersArriveAsScreenPointsAndMouseEventsMadeFromTouchesAreDropped) {
    devices->setTouch(touch, false);
    const engine::Vec2 look{600.0f, 450.0f};
    devices->handleEvent(finger(SDL_FINGERDOWN, 42, look));
    devices->handleEvent(mouseButton(true, SDL_BUTTON_LEFT, look, SDL_TOUCH_MOUSEID));
    devices->handleEvent(finger(SDL_FINGERMOTION, 42, look + engine::Vec2{40.0f, 0.0f}));
    // Repeats the finger's 40 pixels as SDL would. If it were counted as well, the turn checked
    // below would be larger than the 4.8 that the finger gives by itself.
    devices->handleEvent(mouseMotion(look + engine::Vec2{40.0f, 0.0f}, 40, SDL_TOUCH_MOUSEID));
    devices->handleEvent(finger(SDL_FINGERDOWN, 43, touch->layout().spray.center));
    rt.frames(1);
    EXPECT_EQ(touch->controlOf(42), Control::Look);
    // Two fingers are down at once, and each keeps the control it landed on, found by its finger
    // id.
    EXPECT_EQ(touch->controlOf(43), Control::Spray);
    // Only the finger turns: 40 pixels on a 600-pixel screen.
    EXPECT_NEAR(input().getAxis("Mouse X"), 40.0f * 0.1f * 720.0f / 600.0f, 1e-3f);
    EXPECT_TRUE(input().getMouseButton(0));  // from the spray button

    devices->handleEvent(finger(SDL_FINGERUP, 43, touch->layout().spray.center));
    devices->handleEvent(mouseButton(false, SDL_BUTTON_LEFT, look, SDL_TOUCH_MOUSEID));
    rt.frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(43), Control::None);

    // A real mouse is still a mouse (one the window has captured turns the view).
    devices->setMouseLooks(true);
    devices->handleEvent(mouseButton(true, SDL_BUTTON_RIGHT, look));
    devices->handleEvent(mouseMotion(look, 10));
    rt.frames(1);
    EXPECT_TRUE(input().getMouseButton(1));
    // 10 pixels at 0.1 each. Unlike a finger's motion, the mouse's is not scaled by 720 over the
    // screen height.
    EXPECT_NEAR(input().getAxis("Mouse X"), 1.0f, 1e-4f);
}

TEST_F(SdlTouchInputTest, TheMouseActsAsOneFingerWhenAsked) {
    devices->setTouch(touch, true);
    const engine::Vec2 spray = touch->layout().spray.center;
    devices->handleEvent(mouseMotion(spray, 25));  // hovering does not look
    devices->handleEvent(mouseButton(true, SDL_BUTTON_LEFT, spray));
    devices->handleEvent(mouseButton(true, SDL_BUTTON_RIGHT, spray));
    rt.frames(1);
    EXPECT_EQ(touch->controlOf(SdlInputSource::kMouseFinger), Control::Spray);
    EXPECT_TRUE(input().getMouseButton(0));
    // While the mouse stands in for a finger, its right button does not reach the game as a mouse
    // button.
    EXPECT_FALSE(input().getMouseButton(1));
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);

    devices->handleEvent(mouseButton(false, SDL_BUTTON_LEFT, spray));
    const engine::Vec2 look{600.0f, 450.0f};
    // The lift and the new press fall in the same frame under the same finger id, so the finger
    // must let go of the spray button before it can take the look area.
    devices->handleEvent(mouseButton(true, SDL_BUTTON_LEFT, look));
    devices->handleEvent(mouseMotion(look + engine::Vec2{60.0f, 0.0f}, 60));
    rt.frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(SdlInputSource::kMouseFinger), Control::Look);
    // 60 pixels at 0.1, times 720 / 600, gives 7.2.
    EXPECT_NEAR(input().getAxis("Mouse X"), 60.0f * 0.1f * 720.0f / 600.0f, 1e-3f);
}

TEST_F(SdlTouchInputTest, ReleasingEverythingLiftsTheFingersToo) {
    devices->setTouch(touch, true);
    devices->handleEvent(finger(SDL_FINGERDOWN, 5, touch->layout().spray.center));
    // A point near the lower left corner, where the mouse's finger takes the stick while finger 5
    // holds the spray button.
    devices->handleEvent(mouseButton(true, SDL_BUTTON_LEFT, {100.0f, 100.0f}));
    rt.frames(1);
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(SdlInputSource::kMouseFinger), Control::Stick);
    // One call on the source has to reach the controls too. No finger-up event follows, so a
    // finger left down there would go on spraying.
    devices->releaseAll();
    rt.frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(touch->controlOf(5), Control::None);
    EXPECT_EQ(touch->controlOf(SdlInputSource::kMouseFinger), Control::None);
}

}  // namespace
}  // namespace app::window
