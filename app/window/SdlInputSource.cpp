/*
 * Turns SDL events into the input snapshot that the game reads once a frame. handleEvent offers an
 * event to handleTouch first; what is not taken there updates the held keys, the press and release
 * edges, the summed mouse motion and the stick values. poll merges keyboard and controller into
 * the InputState, then clears the edges and the motion, while held keys and sticks carry over to
 * the next frame. Controller buttons stay raw until then. setScreen has to be current before
 * pointer events arrive, because positions are scaled and flipped with what it stored.
 */
#include "app/window/SdlInputSource.h"

#include <algorithm>

#include <SDL.h>

#include <cmath>

#include "engine/touch/TouchControls.h"

namespace app::window {

namespace {

using engine::KeyCode;

// The raw range is -32768 to 32767, so full left divides to just below -1 and needs the clamp.
// Values past the dead zone are not rescaled: raw 6000 is about 0.18 and gives 0, while raw 8000
// gives about 0.24 straight away.
float stickValue(Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    if (std::fabs(v) < SdlInputSource::kStickDeadZone)
        return 0.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

// Buttons that mean the same in both modes are settled first, then the mode picks the table. An
// empty result means the button has no game key in that mode, and padKeys skips it.
std::optional<KeyCode> padButton(int button, bool navigating) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        default:
            break;
    }
    if (navigating) {
        switch (button) {
            case SDL_CONTROLLER_BUTTON_A:
                return KeyCode::Return;
            case SDL_CONTROLLER_BUTTON_B:
                return KeyCode::Escape;
            default:
                return std::nullopt;
        }
    }
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Mouse0;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::Mouse1;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::C;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Tab;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::LeftShift;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInputSource::SdlInputSource() {
    // Starts the clock here, so the first poll measures from construction and not from SDL's own
    // start.
    lastPollTicks_ = SDL_GetTicks64();
}

SdlInputSource::~SdlInputSource() {
    closeController();
}

// Also forgets what the controller held, since a device that is gone sends no more releases and a
// pushed stick would keep walking. The held buttons vanish without an entry in padReleased_. Works
// with no controller open too, as the destructor may call it.
void SdlInputSource::closeController() {
    if (controller_)
        SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
    pad_ = {};
    for (float& s : stick_)
        s = 0.0f;
}

std::optional<KeyCode> SdlInputSource::keyFor(int key) {
    // The offset carries over only while KeyCode keeps its letters in unbroken order, as SDL does:
    // SDLK_c is SDLK_a + 2 and becomes A + 2. The digits and F1 to F12 below rely on the same.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return std::nullopt;
    }
}

void SdlInputSource::setHeld(KeyCode key, bool held) {
    const int code = static_cast<int>(key);
    // A code outside the bitset must stop here, because test() throws on a bad position.
    if (code < 0 || code >= engine::kKeyCodeCount)
        return;
    const auto bit = static_cast<std::size_t>(code);
    // A repeated key-down finds its bit already set and ends here, so one press leaves one edge.
    if (keys_.test(bit) == held)
        return;
    // A tap shorter than a frame leaves keys_ clear but marks both edge sets, so poll still
    // reports it.
    keys_.set(bit, held);
    (held ? pressed_ : released_).set(bit);
}

// Works as setHeld does, but on raw button numbers 0 to 31, the bits PadState has room for.
void SdlInputSource::setPadButton(int button, bool held) {
    if (button < 0 || static_cast<std::size_t>(button) >= pad_.buttons.size())
        return;
    const auto bit = static_cast<std::size_t>(button);
    if (pad_.buttons.test(bit) == held)
        return;
    pad_.buttons.set(bit, held);
    PadState& edges = held ? padPressed_ : padReleased_;
    edges.buttons.set(bit);
}

// The member pointer says which trigger is meant, and the same member is then set in the edge
// state. Axis events keep coming while a trigger travels; only a change of held or not held gets
// past the first test.
void SdlInputSource::setTrigger(bool PadState::*trigger, bool held) {
    if (pad_.*trigger == held)
        return;
    pad_.*trigger = held;
    PadState& edges = held ? padPressed_ : padReleased_;
    edges.*trigger = true;
}

void SdlInputSource::setMouseLooks(bool looks) {
    if (!looks)
        mouseDx_ = mouseDy_ = 0.0f;  // what moved before the mouse was let go stays unlooked
    mouseLooks_ = looks;
}

void SdlInputSource::setScreen(int drawableHeight, float pixelRatio) {
    drawableHeight_ = drawableHeight;
    // A ratio of zero or below would collapse or mirror the pointer positions, so 1 takes its
    // place.
    pixelRatio_ = pixelRatio > 0.0f ? pixelRatio : 1.0f;
}

void SdlInputSource::setTouch(engine::TouchControls* touch, bool mouseIsFinger) {
    // The old receiver is told before touch_ changes; it would otherwise keep a mouse finger whose
    // lift goes elsewhere.
    if (touch_ && mouseFingerDown_)
        touch_->fingerCancel(kMouseFinger);
    mouseFingerDown_ = false;
    touch_ = touch;
    mouseIsFinger_ = touch && mouseIsFinger;
}

// True ends the event in handleEvent. With no touch_ set everything is left to the code there,
// including the mouse events SDL makes from touches.
bool SdlInputSource::handleTouch(const SDL_Event& event) {
    if (!touch_)
        return false;
    // Window points have y growing downwards, so y is scaled first and then flipped. With a
    // drawable height of 1440 and a ratio of 2, window point (100, 50) becomes (200, 1340).
    const auto screenPoint = [this](float windowX, float windowY) {
        return engine::Vec2{windowX * pixelRatio_,
                            static_cast<float>(drawableHeight_) - windowY * pixelRatio_};
    };
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Positions come as shares of the window.
            const engine::Vec2 at{event.tfinger.x * static_cast<float>(drawableWidth_),
                                  (1.0f - event.tfinger.y) * static_cast<float>(drawableHeight_)};
            const std::int64_t finger = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN)
                touch_->fingerDown(finger, at);
            else if (event.type == SDL_FINGERMOTION)
                touch_->fingerMove(finger, at);
            else
                touch_->fingerUp(finger, at);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return true;
            if (!mouseIsFinger_)
                return false;
            mouse_ =
                screenPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // The pointer's place is kept current even with no button down, but moves are passed
            // on only between a down and its up.
            if (mouseFingerDown_)
                touch_->fingerMove(kMouseFinger, mouse_);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return true;
            if (!mouseIsFinger_)
                return false;
            mouse_ =
                screenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // The other buttons are swallowed while the mouse is a finger, so a right click does
            // not become Mouse1.
            if (event.button.button != SDL_BUTTON_LEFT)
                return true;
            // An up counts only after a down seen here: after setTouch or releaseAll has cleared
            // the flag, the late button-up sends nothing.
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                touch_->fingerDown(kMouseFinger, mouse_);
                mouseFingerDown_ = true;
            } else if (mouseFingerDown_) {
                touch_->fingerUp(kMouseFinger, mouse_);
                mouseFingerDown_ = false;
            }
            return true;
        case SDL_MOUSEWHEEL:
            return event.wheel.which == SDL_TOUCH_MOUSEID;
        default:
            return false;
    }
}

void SdlInputSource::handleEvent(const SDL_Event& event) {
    if (handleTouch(event))
        return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = keyFor(event.key.keysym.sym))
                setHeld(*key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // Several motion events can arrive within one frame, so the relative motion is summed
            // until poll takes it.
            if (mouseLooks_) {
                mouseDx_ += static_cast<float>(event.motion.xrel);
                mouseDy_ += static_cast<float>(event.motion.yrel);
            }
            mouse_ = {static_cast<float>(event.motion.x) * pixelRatio_,
                      static_cast<float>(drawableHeight_) -
                          static_cast<float>(event.motion.y) * pixelRatio_};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = {static_cast<float>(event.button.x) * pixelRatio_,
                      static_cast<float>(drawableHeight_) -
                          static_cast<float>(event.button.y) * pixelRatio_};
            if (event.button.button == SDL_BUTTON_LEFT)
                setHeld(KeyCode::Mouse0, down);
            else if (event.button.button == SDL_BUTTON_RIGHT)
                setHeld(KeyCode::Mouse1, down);
            else if (event.button.button == SDL_BUTTON_MIDDLE)
                setHeld(KeyCode::Mouse2, down);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller opened stays the one in use until it is removed. In this event
            // "which" is a device index, but in the later events it is an instance id, so the id
            // is asked for after opening and kept for comparing.
            if (!controller_ && SDL_IsGameController(event.cdevice.which)) {
                controller_ = SDL_GameControllerOpen(event.cdevice.which);
                if (controller_)
                    controllerId_ =
                        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && event.cdevice.which == controllerId_)
                closeController();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which == controllerId_)
                setPadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which != controllerId_)
                break;
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    stick_[0] = stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL reports a stick pushed up as negative, and the game's axes count up as
                    // positive.
                    stick_[1] = -stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    stick_[2] = stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    stick_[3] = -stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    // The trigger counts as held from 8001 on, about a quarter of its full travel
                    // of 32767.
                    setTrigger(&PadState::rightTrigger, event.caxis.value > 8000);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    setTrigger(&PadState::leftTrigger, event.caxis.value > 8000);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// poll runs this over the held, the pressed and the released state alike, so all three follow the
// same mode. Buttons that share a key merge into one bit: in play, A and the right trigger both
// give Mouse0.
std::bitset<engine::kKeyCodeCount> SdlInputSource::padKeys(const PadState& pad, bool navigating) {
    std::bitset<engine::kKeyCodeCount> keys;
    for (std::size_t b = 0; b < pad.buttons.size(); ++b) {
        if (!pad.buttons.test(b))
            continue;
        if (const auto key = padButton(static_cast<int>(b), navigating))
            keys.set(static_cast<std::size_t>(*key));
    }
    if (!navigating) {
        if (pad.rightTrigger)
            keys.set(static_cast<std::size_t>(KeyCode::Mouse0));
        if (pad.leftTrigger)
            keys.set(static_cast<std::size_t>(KeyCode::Mouse1));
    }
    return keys;
}

void SdlInputSource::releaseAll() {
    // Fingers end as cancelled, not lifted, and clearing the flag below makes a later mouse
    // button-up do nothing.
    if (touch_)
        touch_->cancelAll();
    mouseFingerDown_ = false;
    // Let go without a release of their own: the next frame sees them up against the last.
    keys_.reset();
    // Edges not yet polled are dropped as well, so a press from earlier in the same frame does not
    // reach the game.
    pressed_.reset();
    released_.reset();
    pad_ = {};
    padPressed_ = {};
    padReleased_ = {};
    for (float& s : stick_)
        s = 0.0f;
    mouseDx_ = mouseDy_ = 0.0f;
}

void SdlInputSource::poll(engine::InputState& state) {
    const std::uint64_t now = SDL_GetTicks64();
    // Milliseconds since the last poll, as seconds; they scale the stick look below, so its speed
    // does not depend on the frame rate.
    const float seconds = static_cast<float>(now - lastPollTicks_) / 1000.0f;
    lastPollTicks_ = now;

    // All three sets must be built before the edges are cleared below, and with one value of
    // navigating_.
    state.held = keys_ | padKeys(pad_, navigating_);
    state.pressed = pressed_ | padKeys(padPressed_, navigating_);
    state.released = released_ | padKeys(padReleased_, navigating_);
    pressed_.reset();
    released_.reset();
    padPressed_ = {};
    padReleased_ = {};
    // Starts empty so that movement axes from an earlier frame do not linger once the stick is
    // back at rest.
    state.axes.clear();
    float lookX = mouseDx_ * kMouseUnitsPerPixel;
    // Window motion is positive downwards and the look axis positive upwards, hence the minus: 25
    // pixels up give 2.5 units.
    float lookY = -mouseDy_ * kMouseUnitsPerPixel;
    mouseDx_ = mouseDy_ = 0.0f;
    // A long frame (a stall, a breakpoint) must not fling the view round.
    const float stickSeconds = seconds > 0.1f ? 0.1f : seconds;
    // Added to the mouse's share, so both can turn the view in one frame. A stick fully over for
    // 16 ms adds 90 * 0.016 = 1.44 units; the cap of 0.1 s limits a frame to 9.
    lookX += stick_[2] * kStickLookRate * stickSeconds;
    lookY += stick_[3] * kStickLookRate * stickSeconds;
    state.axes["Mouse X"] = lookX;
    state.axes["Mouse Y"] = lookY;
    // Comparing with exact zero works because stickValue returns 0 inside the dead zone. Either
    // direction writes both axes, so a push straight right also sets "Vertical" to 0.
    if (stick_[0] != 0.0f || stick_[1] != 0.0f) {
        state.axes["Horizontal"] = stick_[0];
        state.axes["Vertical"] = stick_[1];
    }
    state.mousePosition = mouse_;
}

void SdlInputSource::rumble(float strength, float seconds) {
    if (!controller_)
        return;
    // Clamping comes before the casts so that the results fit their integer types: strength 0.5
    // becomes 32767, and 12 seconds are cut to 10000 ms.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f);
    SDL_GameControllerRumble(controller_, level, level, ms);
}

}  // namespace app::window
