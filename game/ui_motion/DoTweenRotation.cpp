#include "game/ui_motion/DoTweenRotation.h"

#include "tween/TransformValues.h"

void DoTweenRotation::describe(engine::ComponentTypeBuilder<DoTweenRotation>& t) {
    describeBase(t);
    t.field("TargetUI", &DoTweenRotation::TargetUI)
        .field("Local", &DoTweenRotation::Local)
        .field("CustomEase", &DoTweenRotation::CustomEase)
        .field("easeType", &DoTweenRotation::easeType)
        .field("StartValue", &DoTweenRotation::StartValue)
        .field("EndValue", &DoTweenRotation::EndValue)
        .operation("SetStartValue", &DoTweenRotation::SetStartValue)
        .operation("SetEndValue", &DoTweenRotation::SetEndValue)
        .operation("ResetToInitialValue", &DoTweenRotation::ResetToInitialValue)
        .operation("ResetToEndValue", &DoTweenRotation::ResetToEndValue);
}

engine::SceneObject* DoTweenRotation::target() {
    if (TargetUI.empty())
        TargetUI = engine::refTo(getComponent<engine::RectTransform>());
    if (engine::RectTransform* rect = TargetUI.get())
        return &rect->object();
    warnNoTarget("rect transform");
    return nullptr;
}

void DoTweenRotation::ExecuteTween() {
    engine::SceneObject* object = target();
    if (!object)
        return;
    tween::TransformValues::setRotation(*object, StartValue, Local);
    tween::Tween& t = Local ? tweens().rotateLocal(*object, EndValue, duration)
                            : tweens().rotate(*object, EndValue, duration);
    configure(t, CustomEase, easeType);
}

void DoTweenRotation::onDisable() {
    engine::RectTransform* rect = TargetUI.get();
    tween::TweenService* service = existingTweens();
    if (!rect || !service || !service->isTweening(rect->object()))
        return;
    service->killAll(rect->object());
    tween::TransformValues::setRotation(rect->object(), StartValue, Local);
}

void DoTweenRotation::SetStartValue() {
    if (engine::SceneObject* object = target())
        StartValue = tween::TransformValues::rotation(*object, Local);
}

void DoTweenRotation::SetEndValue() {
    if (engine::SceneObject* object = target())
        EndValue = tween::TransformValues::rotation(*object, Local);
}

void DoTweenRotation::ResetToInitialValue() {
    if (engine::SceneObject* object = target())
        tween::TransformValues::setRotation(*object, StartValue, Local);
}

void DoTweenRotation::ResetToEndValue() {
    if (engine::SceneObject* object = target())
        tween::TransformValues::setRotation(*object, EndValue, Local);
}
