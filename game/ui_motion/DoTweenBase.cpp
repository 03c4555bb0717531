/*
 * Holds the set-up shared by the tween components. Enabling runs the subclass's ExecuteTween(),
 * which makes a tween and hands it to configure() for events, delay, ease and loops.
 */
#include "game/ui_motion/DoTweenBase.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace game {

void DoTweenBase::onEnable() {
    if (WorkOnEnable)
        ExecuteTween();
}

void DoTweenBase::configure(tween::Tween& tween, bool byCurve, tween::Ease ease) {
    // The tween may outlive this component (its target can be elsewhere): the events are
    // raised only while the component exists.
    const engine::Ref<DoTweenBase> self = engine::refTo(this);
    tween.onStart([self] {
        if (DoTweenBase* c = self.get(); c && !c->OnTweenStart.empty())
            c->OnTweenStart.invoke();
    });
    tween.onComplete([self] {
        if (DoTweenBase* c = self.get(); c && !c->OnTweenEnd.empty())
            c->OnTweenEnd.invoke();
    });
    tween.setDelay(delay);
    // With byCurve the ease argument is ignored.
    if (byCurve)
        tween.setEase(animBehave);
    else
        tween.setEase(ease);
    // Without SetLoops, loopCount is not applied, so its default of -1 does not make the tween
    // endless.
    if (SetLoops)
        tween.setLoops(loopCount, loopType);
}

// Only looks the service up, so the result can be null and callers must check it.
tween::TweenService* DoTweenBase::existingTweens() const {
    return runtime().findSystem<tween::TweenService>();
}

void DoTweenBase::warnNoTarget(const char* what) const {
    engine::Log::get().warning(std::string(type().name()) + " on '" + object().name() + "': no " +
                               what + " to animate");
}

}  // namespace game
