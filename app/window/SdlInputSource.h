#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

#include "engine/core/InputSource.h"
#include "engine/core/KeyCode.h"
#include "engine/math/Math.h"
#include "platform/haptics/RumbleDevice.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class TouchControls;
}  // namespace engine

namespace app::window {

// Keyboard, mouse and game controller as the game's input: keys and mouse buttons become key
// codes, mouse motion the "Mouse X"/"Mouse Y" axes (a tenth of a unit per pixel, up positive)
// while the mouse looks (setMouseLooks: the window has captured it), and a controller's sticks
// "Horizontal"/"Vertical" and the look axes while they are pushed (the keys drive the movement
// axes otherwise).
//
// Every press and release is taken from the events as it comes, so one quicker than a frame
// still reaches the game: the frame's snapshot holds the keys pressed and released since the
// last one (InputState::pressed/released) and the keys held after the last event. Key repeats
// are not presses.
//
// Controller in play: right trigger or A sprays (Mouse0), left trigger or Y turns the nozzle
// (Mouse1), X changes the nozzle (C), B shows the remaining dirt (Tab), pressing the left stick
// runs (LeftShift), Start pauses (Escape).
// Controller in the menus (setNavigating(true), while engine::UiNavigation is active: menus,
// pause and level-complete screens): A clicks the selected button (Return), B and Start go
// back (Escape); the triggers and the other buttons do nothing, so A never also clicks at the
// mouse pointer. The D-pad is the arrow keys in both (it walks in play, moves the selection in
// the menus), and the left stick drives "Horizontal"/"Vertical" in both. The mapping is made
// from the buttons held when the frame is polled, so a button held across the change follows
// the new mode.
// Keypad Enter is Return.
class SdlInputSource : public engine::InputSource, public platform::RumbleDevice {
  public:
    // The controller's held buttons (bit i: SDL_GameControllerButton i) and triggers.
    struct PadState {
        std::bitset<32> buttons;
        bool leftTrigger = false;
        bool rightTrigger = false;
    };

    static constexpr float kMouseUnitsPerPixel = 0.1f;
    // Look axis units per second with a stick fully over.
    static constexpr float kStickLookRate = 90.0f;
    static constexpr float kStickDeadZone = 0.2f;

    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Rumbles the open controller (both motors at `strength`); nothing without one.
    void rumble(float strength, float seconds) override;

    // Takes what the event says about keys, buttons, motion and controllers; other events are
    // ignored.
    void handleEvent(const SDL_Event& event);
    // Lets go of everything held, fingers and sticks included (the window lost focus, an
    // overlay took the input: no key stays stuck down, no stick keeps walking).
    void releaseAll();
    // The drawable's height, for turning window coordinates (top-left origin) into screen
    // points (bottom-left origin), and the drawable-to-window pixel ratio.
    void setScreen(int drawableHeight, float pixelRatio);
    // The same with the drawable's width, which finger positions (a share of the window)
    // need too.
    void setScreen(int drawableWidth, int drawableHeight, float pixelRatio) {
        drawableWidth_ = drawableWidth;
        setScreen(drawableHeight, pixelRatio);
    }
    // Finger events go to `touch` as screen points (not owned; null: fingers are ignored), and
    // the mouse events SDL makes up from touches are dropped, the fingers themselves being
    // there. With `mouseIsFinger` the mouse is one more finger (kMouseFinger) while its left
    // button is down: no mouse buttons and no look from its motion.
    void setTouch(engine::TouchControls* touch, bool mouseIsFinger);
    static constexpr std::int64_t kMouseFinger = -1;
    // Whether the controller drives the menus (see above) rather than the game.
    void setNavigating(bool navigating) { navigating_ = navigating; }
    bool navigating() const { return navigating_; }
    // Whether mouse motion turns the view: only while the window holds the mouse captured, so
    // a free pointer moving over the pause screen or the menus leaves the view alone. Off at
    // first.
    void setMouseLooks(bool looks);
    bool mouseLooks() const { return mouseLooks_; }

    void poll(engine::InputState& state) override;

    // SDL's key code as the game's, if the game knows the key.
    static std::optional<engine::KeyCode> keyFor(int sdlKeycode);
    // The game keys the controller holds, in play or in the menus.
    static std::bitset<engine::kKeyCodeCount> padKeys(const PadState& pad, bool navigating);

  private:
    // The key goes down or up; a change is also kept as the frame's press or release.
    void setHeld(engine::KeyCode key, bool held);
    void setPadButton(int button, bool held);
    void setTrigger(bool PadState::*trigger, bool held);
    void closeController();
    // Fingers, and the mouse as one: true when the event was taken.
    bool handleTouch(const SDL_Event& event);

    std::bitset<engine::kKeyCodeCount> keys_;
    // Since the last poll.
    std::bitset<engine::kKeyCodeCount> pressed_;
    std::bitset<engine::kKeyCodeCount> released_;
    PadState pad_;  // held on the controller
    // Since the last poll, as controller buttons: they become game keys when polled, in the
    // mode of that moment, as the held ones do.
    PadState padPressed_;
    PadState padReleased_;
    bool navigating_ = false;
    bool mouseLooks_ = false;
    float mouseDx_ = 0.0f;
    float mouseDy_ = 0.0f;
    engine::Vec2 mouse_{0.0f, 0.0f};
    int drawableWidth_ = 1280;
    int drawableHeight_ = 720;
    engine::TouchControls* touch_ = nullptr;
    bool mouseIsFinger_ = false;
    bool mouseFingerDown_ = false;
    float pixelRatio_ = 1.0f;
    _SDL_GameController* controller_ = nullptr;
    std::int32_t controllerId_ = -1;
    float stick_[4] = {0, 0, 0, 0};  // left x, left y, right x, right y in -1..1
    std::uint64_t lastPollTicks_ = 0;
};

}  // namespace app::window
