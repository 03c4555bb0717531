#include "app/window/SdlInputSource.h"

#include <SDL.h>

#include <cmath>

namespace app::window {

namespace {

using engine::KeyCode;

float stickValue(Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    if (std::fabs(v) < SdlInputSource::kStickDeadZone)
        return 0.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

std::optional<KeyCode> padButton(Uint8 button) {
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
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInputSource::SdlInputSource() {
    lastPollTicks_ = SDL_GetTicks64();
}

SdlInputSource::~SdlInputSource() {
    closeController();
}

void SdlInputSource::closeController() {
    if (controller_)
        SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
    pad_.reset();
    for (float& s : stick_)
        s = 0.0f;
}

std::optional<KeyCode> SdlInputSource::keyFor(int key) {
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
    if (code >= 0 && code < engine::kKeyCodeCount)
        keys_.set(static_cast<std::size_t>(code), held);
}

void SdlInputSource::setScreen(int drawableHeight, float pixelRatio) {
    drawableHeight_ = drawableHeight;
    pixelRatio_ = pixelRatio > 0.0f ? pixelRatio : 1.0f;
}

void SdlInputSource::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = keyFor(event.key.keysym.sym))
                setHeld(*key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            mouseDx_ += static_cast<float>(event.motion.xrel);
            mouseDy_ += static_cast<float>(event.motion.yrel);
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
            if (event.cbutton.which == controllerId_) {
                if (const auto key = padButton(event.cbutton.button))
                    pad_.set(static_cast<std::size_t>(*key),
                             event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which != controllerId_)
                break;
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    stick_[0] = stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    stick_[1] = -stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    stick_[2] = stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    stick_[3] = -stickValue(event.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    pad_.set(static_cast<std::size_t>(KeyCode::Mouse0), event.caxis.value > 8000);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    pad_.set(static_cast<std::size_t>(KeyCode::Mouse1), event.caxis.value > 8000);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlInputSource::releaseAll() {
    keys_.reset();
    pad_.reset();
    mouseDx_ = mouseDy_ = 0.0f;
}

void SdlInputSource::poll(engine::InputState& state) {
    const std::uint64_t now = SDL_GetTicks64();
    const float seconds = static_cast<float>(now - lastPollTicks_) / 1000.0f;
    lastPollTicks_ = now;

    state.held = keys_ | pad_;
    state.axes.clear();
    float lookX = mouseDx_ * kMouseUnitsPerPixel;
    float lookY = -mouseDy_ * kMouseUnitsPerPixel;
    mouseDx_ = mouseDy_ = 0.0f;
    // A long frame (a stall, a breakpoint) must not fling the view round.
    const float stickSeconds = seconds > 0.1f ? 0.1f : seconds;
    lookX += stick_[2] * kStickLookRate * stickSeconds;
    lookY += stick_[3] * kStickLookRate * stickSeconds;
    state.axes["Mouse X"] = lookX;
    state.axes["Mouse Y"] = lookY;
    if (stick_[0] != 0.0f || stick_[1] != 0.0f) {
        state.axes["Horizontal"] = stick_[0];
        state.axes["Vertical"] = stick_[1];
    }
    state.mousePosition = mouse_;
}

}  // namespace app::window
