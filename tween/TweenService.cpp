/*
 * Makes tweens, steps them once per frame and drops those that have ended. Each factory method
 * wraps a track in a Tween and returns a reference for chaining setters; the target is first
 * touched when afterUpdate advances the tween. Kills only mark tweens, and sweep is the one place
 * that removes them, held back while a step is running so that callbacks can make or kill tweens
 * freely.
 */
#include "tween/TweenService.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "tween/ColorTrack.h"
#include "tween/PositionTrack.h"
#include "tween/RotationTrack.h"
#include "tween/ScaleTrack.h"

namespace tween {

TweenService::TweenService(engine::Runtime& runtime) : runtime_(runtime) {}

TweenService& TweenService::of(engine::Runtime& runtime) {
    return runtime.system<TweenService>();
}

// Tweens are matched by bare address, so the pointer has to come from the Image itself, as
// ColorTrack::target's does; a pointer to a base part of it could differ.
const void* TweenService::key(const engine::Image& target) {
    return &target;
}

// The list holds each Tween by unique_ptr, so the returned reference survives growth of the list,
// but not the sweep after the tween ends.
Tween& TweenService::add(std::unique_ptr<TweenTrack> track, float duration) {
    entries_.push_back(Entry{std::make_unique<Tween>(std::move(track), duration, defaultClock_),
                             runtime_.frameCount()});
    return *entries_.back().tween;
}

Tween& TweenService::moveLocal(engine::SceneObject& target, const engine::Vec3& end,
                               float duration) {
    return add(std::make_unique<PositionTrack>(target, end, true), duration);
}

Tween& TweenService::move(engine::SceneObject& target, const engine::Vec3& end, float duration) {
    return add(std::make_unique<PositionTrack>(target, end, false), duration);
}

Tween& TweenService::rotateLocal(engine::SceneObject& target, const engine::Quat& end,
                                 float duration) {
    return add(std::make_unique<RotationTrack>(target, end, true), duration);
}

Tween& TweenService::rotate(engine::SceneObject& target, const engine::Quat& end, float duration) {
    return add(std::make_unique<RotationTrack>(target, end, false), duration);
}

Tween& TweenService::scale(engine::SceneObject& target, const engine::Vec3& end, float duration) {
    return add(std::make_unique<ScaleTrack>(target, end), duration);
}

Tween& TweenService::color(engine::Image& target, const engine::Color& end, float duration) {
    return add(std::make_unique<ColorTrack>(target, end), duration);
}

bool TweenService::isTweening(const void* target) const {
    return std::any_of(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return e.tween->isActive() && e.tween->target() == target;
    });
}

// Counts only tweens this call stopped; ones that had already ended are left out.
int TweenService::killAll(const void* target) {
    int killed = 0;
    for (Entry& e : entries_) {
        if (e.tween->isActive() && e.tween->target() == target) {
            e.tween->kill();
            ++killed;
        }
    }
    sweep();
    return killed;
}

void TweenService::killAll() {
    // During a step, tweens still waiting for their turn see the killed state in advance and do
    // nothing.
    for (Entry& e : entries_)
        e.tween->kill();
    sweep();
}

// A destroyed target is noticed by the tween only at its next advance, so the target is checked
// here too.
std::size_t TweenService::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& e) { return e.tween->isActive() && e.tween->target(); }));
}

void TweenService::sweep() {
    // While the tweens step, callbacks may kill tweens; they go once the step is over.
    if (stepping_)
        return;
    std::erase_if(entries_, [](const Entry& e) { return !e.tween->isActive(); });
}

void TweenService::afterUpdate(engine::Runtime& runtime) {
    const double gameSeconds = runtime.time().deltaTime();
    const double realSeconds = runtime.time().unscaledDeltaTime();
    const std::int64_t frame = runtime.frameCount();
    stepping_ = true;
    // Tweens made by callbacks during this step join next frame, a frame's time later.
    const std::size_t stepping = entries_.size();
    for (std::size_t i = 0; i < stepping; ++i) {
        // By index: callbacks may add entries and move the list.
        Tween* tween = entries_[i].tween.get();
        // A tween made earlier in this frame is advanced by 0 seconds: without a delay it still
        // takes its start value and raises its start callback now, but the time before it existed
        // is not counted.
        const bool madeThisFrame = entries_[i].createdFrame == frame;
        const double seconds = madeThisFrame                            ? 0.0
                               : tween->clock() == TweenClock::GameTime ? gameSeconds
                                                                        : realSeconds;
        // The result can be ignored because the sweep below asks each tween whether it is still
        // active.
        tween->advance(seconds);
    }
    // Has to be cleared before the sweep, which would otherwise return at once and leave ended
    // tweens in the list.
    stepping_ = false;
    sweep();
}

}  // namespace tween
