#include "tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "tween/EaseFunctions.h"

namespace tween {

namespace {

// Frame times add up with rounding errors; a loop that is this close to its end has ended.
constexpr double kTimeEpsilon = 1e-6;

float sanitized(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

Tween::Tween(std::unique_ptr<TweenTrack> track, float duration, TweenClock clock)
    : track_(std::move(track)), duration_(sanitized(duration)), clock_(clock) {}

Tween& Tween::setDelay(float seconds) {
    delay_ = sanitized(seconds);
    return *this;
}

Tween& Tween::setEase(Ease kind, const EaseOptions& options) {
    ease_ = kind;
    easeOptions_ = options;
    curve_.reset();
    return *this;
}

Tween& Tween::setEase(engine::AnimationCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::setClock(TweenClock clock) {
    clock_ = clock;
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float Tween::eased(float u) const {
    if (curve_)
        return curve_->evaluate(u);
    return EaseFunctions::evaluate(ease_, u, easeOptions_);
}

void Tween::applyLoop(long long loop, double u) {
    u = std::clamp(u, 0.0, 1.0);
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1)
        u = 1.0 - u;
    const int offset = loopType_ == LoopType::Incremental ? static_cast<int>(loop) : 0;
    track_->apply(eased(static_cast<float>(u)), offset);
}

void Tween::complete() {
    state_ = State::Complete;
    if (onComplete_) {
        // The callback may make new tweens or kill others; this one is done either way.
        auto callback = std::move(onComplete_);
        callback();
    }
}

bool Tween::advance(double seconds) {
    if (state_ != State::Running)
        return false;
    if (!track_->target()) {
        state_ = State::TargetGone;
        return false;
    }
    if (!(seconds > 0.0))
        seconds = 0.0;

    if (!started_) {
        waited_ += seconds;
        if (waited_ + kTimeEpsilon < delay_)
            return true;
        started_ = true;
        seconds = std::max(0.0, waited_ - delay_);
        track_->begin();
        if (onStart_) {
            auto callback = std::move(onStart_);
            callback();
        }
        if (state_ != State::Running)
            return false;  // killed by its own start callback
    }

    if (duration_ <= 0.0f) {
        // A loop without length ends at the step it starts in: one loop per step, so an
        // endless one cannot hold up the frame.
        applyLoop(completedLoops_, 1.0);
        ++completedLoops_;
        if (!endless() && completedLoops_ >= loops_)
            complete();
        return isActive();
    }

    played_ += seconds;
    const double loopLength = duration_;
    const auto loop = static_cast<long long>(std::floor((played_ + kTimeEpsilon) / loopLength));
    if (!endless() && loop >= loops_) {
        completedLoops_ = loops_;
        applyLoop(loops_ - 1, 1.0);
        complete();
        return false;
    }
    completedLoops_ = loop;
    applyLoop(loop, (played_ - static_cast<double>(loop) * loopLength) / loopLength);
    return true;
}

}  // namespace tween
