#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "tween/Ease.h"
#include "tween/LoopType.h"
#include "tween/Tween.h"
#include "tween/TweenService.h"

namespace game {

// What the tween components share: each animates one property of one target from an authored
// start value to an authored end value, plays whenever it is enabled (WorkOnEnable) and, when
// disabled while its target is tweening, kills the target's tweens and puts the target back at
// the start value.
class DoTweenBase : public engine::Component {
  public:
    bool WorkOnEnable = true;
    // Applies loopCount and loopType; otherwise the animation plays once.
    bool SetLoops = false;
    // Normalised time (0..1) to progress.
    engine::AnimationCurve animBehave = engine::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    tween::LoopType loopType = tween::LoopType::Restart;
    // Loops in all; -1 is endless.
    int loopCount = -1;
    // Seconds of one loop.
    float duration = 0.5f;
    // Seconds before the first loop.
    float delay = 0.0f;
    engine::SceneEvent OnTweenStart;
    engine::SceneEvent OnTweenEnd;

    // Puts the target at the start value at once and plays the animation to the end value.
    virtual void ExecuteTween() = 0;

    // Declares what every tween component authors; each adds its target and its start and
    // end values.
    template <class B>
    static void describeBase(B& t) {
        t.field("WorkOnEnable", &DoTweenBase::WorkOnEnable)
            .field("SetLoops", &DoTweenBase::SetLoops)
            .field("animBehave", &DoTweenBase::animBehave)
            .field("loopType", &DoTweenBase::loopType)
            .field("loopCount", &DoTweenBase::loopCount)
            .field("duration", &DoTweenBase::duration)
            .field("delay", &DoTweenBase::delay)
            .field("OnTweenStart", &DoTweenBase::OnTweenStart)
            .field("OnTweenEnd", &DoTweenBase::OnTweenEnd)
            .operation("ExecuteTween", &DoTweenBase::ExecuteTween);
    }

  protected:
    void onEnable() override;

    // Sets up a tween just made: events, delay, ease (by curve or by kind), loops.
    void configure(tween::Tween& tween, bool byCurve, tween::Ease ease);
    tween::TweenService& tweens() { return tween::TweenService::of(runtime()); }
    // The runtime's tween service if any tween was ever made (none to kill otherwise).
    tween::TweenService* existingTweens() const;
    // Logged when there is nothing to animate.
    void warnNoTarget(const char* what) const;
};

}  // namespace game
