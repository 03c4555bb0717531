#include "game/ui_motion/DoTweenImage.h"

void DoTweenImage::describe(engine::ComponentTypeBuilder<DoTweenImage>& t) {
    t.field("TargetImg", &DoTweenImage::TargetImg)
        .field("WorkOnEnable", &DoTweenImage::WorkOnEnable)
        .field("SetLoops", &DoTweenImage::SetLoops)
        .field("animBehave", &DoTweenImage::animBehave)
        .field("loopType", &DoTweenImage::loopType)
        .field("loopCount", &DoTweenImage::loopCount)
        .field("duration", &DoTweenImage::duration)
        .field("delay", &DoTweenImage::delay)
        .field("StartValue", &DoTweenImage::StartValue)
        .field("EndValue", &DoTweenImage::EndValue)
        .field("OnTweenStart", &DoTweenImage::OnTweenStart)
        .field("OnTweenEnd", &DoTweenImage::OnTweenEnd)
        .operation("ExecuteTween", &DoTweenImage::ExecuteTween);
}

engine::Image* DoTweenImage::target() {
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
    image->color = StartValue;
    configure(tweens().color(*image, EndValue, duration), true, tween::Ease::Linear);
}

void DoTweenImage::onDisable() {
    engine::Image* image = TargetImg.get();
    tween::TweenService* service = existingTweens();
    if (!image || !service || !service->isTweening(*image))
        return;
    service->killAll(*image);
    image->color = StartValue;
}
