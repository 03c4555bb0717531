#include "game/flow/CameraFadeX.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"

namespace game {

void CameraFadeX::describe(engine::ComponentTypeBuilder<CameraFadeX>& t) {
    t.executionOrder(-100)
        .field("fadeInBehave", &CameraFadeX::fadeInBehave)
        .field("fadeOutBehave", &CameraFadeX::fadeOutBehave)
        .field("fadeColor", &CameraFadeX::fadeColor)
        .field("fadeImage", &CameraFadeX::fadeImage)
        .operation("In", &CameraFadeX::FadeIn)
        .operation("Out", &CameraFadeX::FadeOut);
}

void CameraFadeX::onCreate() {
    if (!Instance)
        Instance = engine::refTo(this);
}

void CameraFadeX::In(float duration, bool disableImage, Callback onComplete) {
    Start(true, duration, disableImage, std::move(onComplete));
}

void CameraFadeX::Out(float duration, bool disableImage, Callback onComplete) {
    Start(false, duration, disableImage, std::move(onComplete));
}

void CameraFadeX::Start(bool fadeIn, float duration, bool disableImage, Callback onComplete) {
    // The fade that runs stops where it is; its completion never runs.
    stopRoutine(fade_);
    fade_ = startRoutine(FadeRoutine(fadeIn, duration, disableImage, std::move(onComplete)));
}

float CameraFadeX::Opacity(bool fadeIn, float time) const {
    if (fadeIn)
        return std::clamp(fadeInBehave.evaluate(time), 0.0f, 1.0f);
    return 1.0f - std::clamp(fadeOutBehave.evaluate(time), 0.0f, 1.0f);
}

void CameraFadeX::Apply(float opacity) {
    if (engine::Image* image = fadeImage.get()) {
        image->color = engine::Color{fadeColor.r, fadeColor.g, fadeColor.b, opacity};
        // While any of it shows, the overlay takes the touches: nothing under a fade can be
        // clicked half-seen. Once it is clear, touches pass through to the screen below.
        image->raycastTarget = opacity > 0.0f;
    }
}

engine::Routine CameraFadeX::FadeRoutine(bool fadeIn, float duration, bool disableImage,
                                         Callback onComplete) {
    if (engine::Image* image = fadeImage.get())
        image->object().setActive(true);
    timer = 0.0f;
    if (!(duration > 0.0f)) {
        // No time to fade in: show where the curve ends.
        timer = 1.0f;
        Apply(Opacity(fadeIn, timer));
    }
    while (timer < 1.0f) {
        // Real time: fades run while the game is paused.
        timer += static_cast<float>(runtime().time().unscaledDeltaTime()) / duration;
        Apply(Opacity(fadeIn, timer));
        co_await engine::NextFrame{};
    }
    if (engine::Image* image = fadeImage.get())
        image->object().setActive(!disableImage);
    if (onComplete)
        onComplete();
}

}  // namespace game
