#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "tween/Ease.h"
#include "tween/EaseOptions.h"
#include "tween/LoopType.h"
#include "tween/TweenClock.h"
#include "tween/TweenTrack.h"

namespace tween {

// One running animation of one property of one target, owned by the TweenService. It waits
// for its delay, then takes the target's current value as its start (and raises its start
// callback), plays its loops and, after the last one, leaves the target at the final value
// and raises its completion callback. A tween whose target is destroyed ends quietly.
//
// The setters are meant for right after the tween is made (the reference the service hands
// out is borrowed for that); they chain:
//   service.moveLocal(object, {0, 40, 0}, 0.5f).setDelay(0.2f).setEase(Ease::OutBack);
class Tween {
  public:
    Tween(std::unique_ptr<TweenTrack> track, float duration, TweenClock clock);

    // Seconds before the first loop; negative values and values that are not numbers read
    // as 0.
    Tween& setDelay(float seconds);
    Tween& setEase(Ease kind, const EaseOptions& options = {});
    // Eases by a curve from normalised time (0..1) to progress.
    Tween& setEase(engine::AnimationCurve curve);
    // `count` loops in all (-1, or any negative number: endless; 0 reads as 1).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    Tween& setClock(TweenClock clock);
    // Called once, when the tween starts playing (after its delay).
    Tween& onStart(std::function<void()> callback);
    // Called once, after the last loop; never for an endless tween or one that is killed.
    Tween& onComplete(std::function<void()> callback);

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    TweenClock clock() const { return clock_; }
    bool started() const { return started_; }
    // Running: not yet complete, killed, or without its target.
    bool isActive() const { return state_ == State::Running; }
    bool isComplete() const { return state_ == State::Complete; }
    // Loops played to their end so far.
    long long completedLoops() const { return completedLoops_; }
    // The target it drives, or nullptr once that is gone.
    const void* target() const { return track_->target(); }

    // Moves the tween on by `seconds` of its clock (the service does this every frame);
    // false once it is no longer active.
    bool advance(double seconds);
    // Stops it where it is: no completion callback, no jump to the end value.
    void kill() { state_ = State::Killed; }

  private:
    enum class State { Running, Complete, Killed, TargetGone };

    // Puts the target where loop `loop` is at the fraction `u` (0..1) of its time.
    void applyLoop(long long loop, double u);
    float eased(float u) const;
    void complete();
    bool endless() const { return loops_ < 0; }

    std::unique_ptr<TweenTrack> track_;
    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = Ease::Linear;
    EaseOptions easeOptions_;
    std::optional<engine::AnimationCurve> curve_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    TweenClock clock_;
    std::function<void()> onStart_;
    std::function<void()> onComplete_;

    State state_ = State::Running;
    bool started_ = false;
    double waited_ = 0.0;  // seconds of delay passed
    double played_ = 0.0;  // seconds played since the start
    long long completedLoops_ = 0;
};

}  // namespace tween
