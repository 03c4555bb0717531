/*
 * Runs a list of tracks along one clock. onUpdate hands the chosen frame time to advance, which
 * moves time_, evaluates the tracks and applies the extrapolation once the end is reached. play
 * notes the active states of windowed targets before the first evaluation; stop hands them back
 * and then raises the event.
 */
#include "engine/anim/SequencePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

void SequencePlayer::describe(ComponentTypeBuilder<SequencePlayer>& t) {
    t.field("duration", &SequencePlayer::duration)
        .field("playOnAwake", &SequencePlayer::playOnAwake)
        .field("updateMode", &SequencePlayer::updateMode)
        .field("extrapolation", &SequencePlayer::extrapolation)
        .field("tracks", &SequencePlayer::tracks)
        .field("stopped", &SequencePlayer::stopped)
        .operation("Play", &SequencePlayer::play)
        .operation("Pause", &SequencePlayer::pause)
        .operation("Resume", &SequencePlayer::resume)
        .operation("Stop", &SequencePlayer::stop);
}

void SequencePlayer::play() {
    // A restart keeps the states from before the first play, not the ones the tracks set.
    if (state_ == SequenceState::Stopped) {
        activeBefore_.clear();
        for (const SequenceTrack& track : tracks) {
            // Read before evaluate changes anything, so two tracks on one target note the same
            // state.
            if (SceneObject* target = track.target.get(); target && track.hasActiveWindow())
                activeBefore_.emplace_back(track.target, target->activeSelf());
        }
    }
    state_ = SequenceState::Playing;
    time_ = 0.0;
    evaluate();
}

void SequencePlayer::pause() {
    if (state_ == SequenceState::Playing)
        state_ = SequenceState::Paused;
}

void SequencePlayer::resume() {
    if (state_ == SequenceState::Paused)
        state_ = SequenceState::Playing;
}

void SequencePlayer::stop() {
    if (state_ == SequenceState::Stopped)
        return;
    state_ = SequenceState::Stopped;
    time_ = 0.0;
    for (const auto& [object, wasActive] : activeBefore_) {
        SceneObject* target = object.get();
        if (target && target->activeSelf() != wasActive)
            target->setActive(wasActive);
    }
    // The state is already Stopped and the list is empty before the event is raised, so a listener
    // may call play() and its newly noted states are not wiped here.
    activeBefore_.clear();
    stopped.invoke();
}

void SequencePlayer::setTime(double seconds) {
    // NaN and infinity both go to 0, not to the end. The play state is left as it is.
    time_ = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, length());
    evaluate();
}

// A positive duration wins even over longer tracks: with duration 6, a key at 8 is never reached.
double SequencePlayer::length() const {
    if (duration > 0.0f)
        return duration;
    float end = 0.0f;
    for (const SequenceTrack& track : tracks)
        end = std::max(end, track.endTime());
    return end;
}

void SequencePlayer::evaluate() {
    // Tracks run in list order, so of two active windows on one target the later track decides.
    for (const SequenceTrack& track : tracks)
        track.evaluate(static_cast<float>(time_));
}

void SequencePlayer::onStart() {
    if (playOnAwake && state_ == SequenceState::Stopped)
        play();
}

void SequencePlayer::onUpdate() {
    const Time& clock = runtime().time();
    advance(updateMode == SequenceUpdateMode::GameTime ? clock.deltaTime()
                                                       : clock.unscaledDeltaTime());
}

void SequencePlayer::advance(double seconds) {
    if (state_ != SequenceState::Playing || seconds <= 0.0)
        return;
    const double end = length();
    time_ += seconds;
    if (time_ < end) {
        evaluate();
        return;
    }
    switch (extrapolation) {
        case SequenceExtrapolation::Hold:
            // The state stays Playing, so each later frame passes the end again and poses the last
            // frame anew.
            time_ = end;
            evaluate();
            break;
        case SequenceExtrapolation::Loop:
            // The remainder keeps the overshoot: with length 6, a step from 5.9 to 6.2 continues
            // at 0.2. A zero length would make fmod return NaN.
            time_ = end > 0.0 ? std::fmod(time_, end) : 0.0;
            evaluate();
            break;
        case SequenceExtrapolation::None:
            // The tracks are evaluated at the exact end before stop(), which restores active
            // states but not transforms.
            time_ = end;
            evaluate();
            stop();
            break;
    }
}

}  // namespace engine
