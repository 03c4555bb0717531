/*
 * Tweens an image's colour. ExecuteTween() resolves the target and starts the tween; onDisable()
 * undoes one still running.
 */
#include "game/ui_motion/DoTweenImage.h"

namespace game {

void DoTweenImage::describe(engine::ComponentTypeBuilder<DoTweenImage>& t) {
    describeBase(t);
    t.field("TargetImg", &DoTweenImage::TargetImg)
        .field("StartValue", &DoTweenImage::StartValue)
        .field("EndValue", &DoTweenImage::EndValue);
}

engine::Image* DoTweenImage::target() {
    // The image found is stored, and onDisable() relies on that.
    if (TargetImg.empty())
        TargetImg = engine::refTo(getComponent<engine::Image>());
    if (engine::Image* image = TargetImg.get())
        return image;
    warnNoTarget("image");
    return nullptr;
}

void DoTweenImage::ExecuteTween() {
    engine::Image* image = target();
    if (!image)
        return;
    // The tween is given only the end colour, so the start colour must be on the image first.
    image->color = StartValue;
    configure(tweens().color(*image, EndValue, duration), true, tween::Ease::Linear);
}

void DoTweenImage::onDisable() {
    engine::Image* image = TargetImg.get();
    tween::TweenService* service = existingTweens();
    if (!image || !service || !service->isTweening(*image))
        return;
    // Killed first, so that no tween overwrites the restored colour.
    service->killAll(*image);
    image->color = StartValue;
}

}  // namespace game
