#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/SequenceTrack.h"
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class SequenceState { Playing, Paused, Stopped };

// Which clock a sequence follows.
enum class SequenceUpdateMode {
    GameTime,         // scaled time: stands still at time scale 0
    UnscaledGameTime  // real time: runs on through a pause menu
};

// What a sequence does when its time reaches the end.
enum class SequenceExtrapolation {
    None,  // poses the last frame, stops (time back to 0) and raises `stopped`
    Hold,  // keeps playing on the last frame until stopped
    Loop   // starts over
};

// Plays a timeline such as a level intro: a duration, a clock, and tracks that move objects
// (a camera flight) or switch them on for a stretch of the sequence. Time advances in the
// per-frame step while the component is live. Tracks are evaluated on play() (at 0) and on
// every frame it advances. Stopping, by stop() or at the end, puts every object that a track
// with an active window switches back to the state it had when the sequence started, so
// nothing a sequence showed stays on after it (an intro's Skip button, say).
//
//   {"class": "SequencePlayer", "duration": 6, "playOnAwake": true, "extrapolation": "None",
//    "tracks": [{"target": "introCamera", "position": {"z": {"linear": [0, -10, 6, -3]}}}],
//    "stopped": [{"target": "hud", "call": "SetActive", "arg": true}]}
class SequencePlayer : public Component {
    KORVANE_COMPONENT(SequencePlayer)

    // Seconds; 0 or less means "until the last track ends".
    float duration = 0.0f;
    // Starts playing before the first frame step (onStart).
    bool playOnAwake = false;
    SequenceUpdateMode updateMode = SequenceUpdateMode::GameTime;
    SequenceExtrapolation extrapolation = SequenceExtrapolation::None;
    std::vector<SequenceTrack> tracks;
    // Raised when the sequence stops: at its end (extrapolation None) or by stop().
    SceneEvent stopped;

    static void describe(ComponentTypeBuilder<SequencePlayer>& t);

    // Plays from the start, whatever the state.
    void play();
    // Holds the current time; resume() carries on from it.
    void pause();
    void resume();
    // Back to time 0 and stopped: the targets of active windows get back the state they had
    // before play(); raises `stopped` unless it was already stopped.
    void stop();

    SequenceState state() const { return state_; }
    double time() const { return time_; }
    // Jumps to a time (clamped to [0, length]) and evaluates the tracks there.
    void setTime(double seconds);
    // The duration in effect: `duration`, or the end of the last track when that is 0.
    double length() const;
    // Applies every track at the current time.
    void evaluate();

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void advance(double seconds);

    SequenceState state_ = SequenceState::Stopped;
    double time_ = 0.0;
    // The targets of active windows, each with its own active state before the sequence
    // started; filled by play() from stopped, handed back and emptied by stop().
    std::vector<std::pair<Ref<SceneObject>, bool>> activeBefore_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::SequenceUpdateMode> {
    static constexpr std::array<std::pair<engine::SequenceUpdateMode, std::string_view>, 2> values{{
        {engine::SequenceUpdateMode::GameTime, "GameTime"},
        {engine::SequenceUpdateMode::UnscaledGameTime, "UnscaledGameTime"},
    }};
};

template <>
struct engine::EnumNames<engine::SequenceExtrapolation> {
    static constexpr std::array<std::pair<engine::SequenceExtrapolation, std::string_view>, 3>
        values{{
            {engine::SequenceExtrapolation::None, "None"},
            {engine::SequenceExtrapolation::Hold, "Hold"},
            {engine::SequenceExtrapolation::Loop, "Loop"},
        }};
};
