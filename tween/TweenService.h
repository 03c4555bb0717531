#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "tween/Tween.h"
#include "tween/TweenClock.h"

namespace engine {
class Image;
class Runtime;
class SceneObject;
}  // namespace engine

namespace tween {

// The runtime's tweens. Each frame, after the per-frame steps, routines and delayed calls,
// every active tween moves on by the frame's time on its clock (game time unless the tween
// or the service's default says real time). A tween made during a frame, before that step,
// starts there with no time passed; its delay and duration count from then. Complete tweens
// are discarded.
//
// Tweens are identified by their target: the object for position, rotation and scale, the
// image for colour. Targets are held weakly: a destroyed target ends its tweens quietly.
class TweenService : public engine::RuntimeSystem {
  public:
    static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Tweens;
    explicit TweenService(engine::Runtime& runtime);

    // The runtime's tween service, made on first use.
    static TweenService& of(engine::Runtime& runtime);

    // New tweens from the target's current value (taken when the tween starts, after its
    // delay) to `end` over `duration` seconds. The reference is borrowed for setting the
    // tween up; see Tween.
    Tween& moveLocal(engine::SceneObject& target, const engine::Vec3& end, float duration);
    Tween& move(engine::SceneObject& target, const engine::Vec3& end, float duration);
    Tween& rotateLocal(engine::SceneObject& target, const engine::Quat& end, float duration);
    Tween& rotate(engine::SceneObject& target, const engine::Quat& end, float duration);
    Tween& scale(engine::SceneObject& target, const engine::Vec3& end, float duration);
    Tween& color(engine::Image& target, const engine::Color& end, float duration);

    // Whether any tween is active on the target.
    bool isTweening(const engine::SceneObject& target) const { return isTweening(key(target)); }
    bool isTweening(const engine::Image& target) const { return isTweening(key(target)); }
    // Kills every tween on the target without completing it (no completion callback, no jump
    // to the end value); returns how many.
    int killAll(const engine::SceneObject& target) { return killAll(key(target)); }
    int killAll(const engine::Image& target) { return killAll(key(target)); }
    // Kills every tween.
    void killAll();
    // Active tweens whose targets are still there.
    std::size_t activeCount() const;

    // The clock of tweens made from now on.
    TweenClock defaultClock() const { return defaultClock_; }
    void setDefaultClock(TweenClock clock) { defaultClock_ = clock; }

    void afterUpdate(engine::Runtime& runtime) override;

  private:
    struct Entry {
        std::unique_ptr<Tween> tween;
        std::int64_t createdFrame;
    };

    static const void* key(const engine::SceneObject& target) { return &target; }
    static const void* key(const engine::Image& target);
    Tween& add(std::unique_ptr<TweenTrack> track, float duration);
    bool isTweening(const void* target) const;
    int killAll(const void* target);
    void sweep();

    engine::Runtime& runtime_;
    std::vector<Entry> entries_;
    TweenClock defaultClock_ = TweenClock::GameTime;
    bool stepping_ = false;
};

}  // namespace tween
