#pragma once

#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineId.h"
#include "engine/ui/Image.h"
#include "game/core/SessionInstance.h"

namespace game {

// A full-screen overlay that fades in (transparent to opaque) or out (opaque to transparent)
// over real time, shaped by a curve over normalised time 0 ... 1. A new fade stops the one
// running: the overlay restarts from the new curve's start and only the new completion runs.
// While the overlay shows at all (opacity above 0) it takes the pointer, so buttons under a
// fade cannot be clicked; fully clear, it lets touches through.
class CameraFadeX : public engine::Component {
    KORVANE_COMPONENT(CameraFadeX)

    using Callback = std::function<void()>;

    // The first fade created; empty once its scene is gone.
    static inline game::SessionInstance<CameraFadeX> Instance;

    // Opacity of a fade in over normalised time.
    engine::AnimationCurve fadeInBehave = engine::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    // One minus the opacity of a fade out over normalised time.
    engine::AnimationCurve fadeOutBehave = engine::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The overlay's colour; its own alpha is replaced by the fade's opacity.
    engine::Color fadeColor = engine::Color::black();
    engine::Ref<engine::Image> fadeImage;
    // Progress of the running fade, 0 ... 1.
    float timer = 0.0f;

    // Fade the overlay in over `duration` seconds of real time; at the end its object stays
    // active unless `disableImage`, then onComplete runs. A duration of 0 or less fades at once.
    void In(float duration, bool disableImage, Callback onComplete = {});
    // Fade the overlay out, likewise.
    void Out(float duration, bool disableImage, Callback onComplete = {});
    bool IsFading() const { return isRoutineRunning(fade_); }

    static void describe(engine::ComponentTypeBuilder<CameraFadeX>& t);

  protected:
    void onCreate() override;

  private:
    // For scene bindings, which pass one argument: a fade in that keeps the overlay, a fade
    // out that disables it.
    void FadeIn(float duration) { In(duration, false); }
    void FadeOut(float duration) { Out(duration, true); }

    void Start(bool fadeIn, float duration, bool disableImage, Callback onComplete);
    engine::Routine FadeRoutine(bool fadeIn, float duration, bool disableImage,
                                Callback onComplete);
    float Opacity(bool fadeIn, float time) const;
    void Apply(float opacity);

    engine::RoutineId fade_;
};

}  // namespace game
