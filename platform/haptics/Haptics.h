#pragma once
// Short rumbles in the player's hands, sent to a rumble device. Headless, rumbles go to a
// recording device (recorded()); the window sets its own device, which drives the controller
// it has open. The game keeps one for each run in its session
// (GameSession::of(runtime).state<platform::Haptics>()).

#include "platform/haptics/RecordingRumble.h"

namespace platform {

class Haptics {
  public:
    void rumble(float strength, float seconds) { device_->rumble(strength, seconds); }
    // Not owned; must outlive its use here. Null goes back to the recording device.
    void setDevice(RumbleDevice* device) { device_ = device ? device : &recording_; }
    // What went to the recording device.
    const RecordingRumble& recorded() const { return recording_; }

  private:
    RecordingRumble recording_;
    RumbleDevice* device_ = &recording_;
};

}  // namespace platform
