#pragma once
// What makes a short rumble in the player's hands: a controller's motors, a phone's vibration.
// The window drives the controller it has open; a phone build would drive its vibrator.

namespace platform {

class RumbleDevice {
  public:
    virtual ~RumbleDevice() = default;
    // A rumble of `strength` (0..1) for `seconds`; a new one replaces one still running.
    virtual void rumble(float strength, float seconds) = 0;
};

}  // namespace platform
