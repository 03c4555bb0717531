#pragma once

#include <memory>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScriptedInput.h"
#include "engine/services/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace content::test {

// One level of the committed gameplay scene, started headless as `--headless --level N`
// starts it, on a data folder of its own and a mid-range device (so the profile, and with it
// the masks' size, is the same on every machine). Input is scripted, sound recorded, the log
// captured.
class HeadlessLevel {
  public:
    // `folder` names the temporary data folder.
    HeadlessLevel(int level, const std::string& folder);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    engine::HeadlessDriver& driver() { return *driver_; }
    engine::ScriptedInput& input() { return *input_; }
    engine::RecordingAudioBackend& recorder() { return *recorder_; }

    // The player has control: any intro is over.
    static bool playerInControl();
    // Runs until the player has control, for at most ten seconds of play; false if it never
    // came.
    bool untilPlayerInControl();
    // Holds the spray for `seconds`, then lets go and runs 0.2 s more.
    void spray(double seconds);

  private:
    engine::test::TempFolder folder_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::ScriptedInput* input_ = nullptr;
    engine::RecordingAudioBackend* recorder_ = nullptr;  // owned by the audio system
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace content::test
