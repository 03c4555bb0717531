#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

#include "engine/core/InputSource.h"
#include "engine/core/KeyCode.h"
#include "engine/math/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace app::window {

// Keyboard, mouse and game controller as the game's input: keys and mouse buttons become key
// codes, mouse motion the "Mouse X"/"Mouse Y" axes (a tenth of a unit per pixel, up positive),
// and a controller's sticks "Horizontal"/"Vertical" and the look axes while they are pushed
// (the keys drive the movement axes otherwise).
//
// Controller: right trigger or A sprays (Mouse0), left trigger or Y turns the nozzle (Mouse1),
// X changes the nozzle (C), B shows the remaining dirt (Tab), pressing the left stick runs
// (LeftShift), Start pauses (Escape).
class SdlInputSource : public engine::InputSource {
  public:
    static constexpr float kMouseUnitsPerPixel = 0.1f;
    // Look axis units per second with a stick fully over.
    static constexpr float kStickLookRate = 90.0f;
    static constexpr float kStickDeadZone = 0.2f;

    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Takes what the event says about keys, buttons, motion and controllers; other events are
    // ignored.
    void handleEvent(const SDL_Event& event);
    // Lets go of everything held (the window lost focus: no key stays stuck down).
    void releaseAll();
    // The drawable's height, for turning window coordinates (top-left origin) into screen
    // points (bottom-left origin), and the drawable-to-window pixel ratio.
    void setScreen(int drawableHeight, float pixelRatio);

    void poll(engine::InputState& state) override;

    // SDL's key code as the game's, if the game knows the key.
    static std::optional<engine::KeyCode> keyFor(int sdlKeycode);

  private:
    void setHeld(engine::KeyCode key, bool held);
    void closeController();

    std::bitset<engine::kKeyCodeCount> keys_;
    std::bitset<engine::kKeyCodeCount> pad_;  // held through the controller
    float mouseDx_ = 0.0f;
    float mouseDy_ = 0.0f;
    engine::Vec2 mouse_{0.0f, 0.0f};
    int drawableHeight_ = 720;
    float pixelRatio_ = 1.0f;
    _SDL_GameController* controller_ = nullptr;
    std::int32_t controllerId_ = -1;
    float stick_[4] = {0, 0, 0, 0};  // left x, left y, right x, right y in -1..1
    std::uint64_t lastPollTicks_ = 0;
};

}  // namespace app::window
